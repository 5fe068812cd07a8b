/*
 * Runs stereo test signals through the joint filter calls of BiquadUnit and demands the same bits
 * that separate units give one sample at a time. Both tests keep two sets of units, one for the
 * joint call and one as the reference, and give each setting change to both before the next block
 * is filtered. The joint path overwrites l and r while the reference path overwrites copies of
 * them, so filter state and signal carry on from block to block. The buffers are compared only
 * after the last block.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "dsp/DspTestSignals.h"
#include "engine/BiquadUnit.h"

namespace
{
    // One parameter set of the pair test. A case that omits sameSettings gets false, and its two
    // sides then start with different frequency, Q and gain as well as the listed types.
    struct PairCase
    {
        const char* name;
        int typeL, typeR;
        bool sameSettings = false;   // as the chain gives them: both sides set alike until block 13
    };

    // GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
    // PairCase. Without it a failing case would be printed as raw bytes.
    void PrintTo (const PairCase& pc, std::ostream* os) { *os << pc.name; }

    // Compares representations, not values: 0.0f and -0.0f count as different although == calls
    // them equal, and two NaNs with the same bits count as equal although == calls them different.
    bool sameBits (float a, float b)
    {
        return std::memcmp (&a, &b, sizeof (float)) == 0;
    }

    void configure (BiquadUnit& unit, int type, float frequency, float q, float gainDb)
    {
        unit.setType (type);
        unit.setParams (frequency, q, gainDb);
        unit.prepare (48000.0f);
    }
}

// The chain filters a stereo pair in one call; it must give exactly what two units filtering
// sample by sample give, through settled stretches, glides, type changes and odd block sizes.
class BiquadPair : public testing::TestWithParam<PairCase> {};

TEST_P (BiquadPair, filtersBitForBitLikeTwoUnitsSampleBySample)
{
    const auto& c = GetParam();
    BiquadUnit pairL, pairR, singleL, singleR;
    // A change must go through these helpers, never to one unit alone: each hands the same
    // callable to the joint unit and to its reference, so a mismatch can come only from the way of
    // filtering. The callable runs twice and is therefore not forwarded as an rvalue.
    auto forLeft = [&] (auto&& f)  { f (pairL); f (singleL); };
    auto forRight = [&] (auto&& f) { f (pairR); f (singleR); };
    auto forBoth = [&] (auto&& f)  { forLeft (f); forRight (f); };

    forLeft ([&] (BiquadUnit& u) { configure (u, c.typeL, 3000.0f, 0.7f, 6.0f); });

    if (c.sameSettings)
        forRight ([&] (BiquadUnit& u) { configure (u, c.typeR, 3000.0f, 0.7f, 6.0f); });
    else
        forRight ([&] (BiquadUnit& u) { configure (u, c.typeR, 9000.0f, 0.5f, -9.0f); });

    std::vector<float> l (7000), r (7000);

    // At 48 kHz the left side mixes about 237 Hz and 5.3 kHz, the right holds about 84 Hz with a
    // phase offset. Different signals on the two sides let swapped or mixed channels show up.
    for (size_t i = 0; i < l.size(); ++i)
    {
        l[i] = 0.5f * std::sin (0.031f * (float) i) + 0.2f * std::sin (0.7f * (float) i);
        r[i] = 0.4f * std::sin (0.011f * (float) i + 1.0f);
    }

    // The copies must be taken here, before the loop writes the joint output back into l and r.
    auto expectedL = l, expectedR = r;
    const int blockSizes[] = { 512, 1, 37, 480, 1000, 3 };
    size_t start = 0;

    // Six sizes add up to 2033 samples, so block 2 starts at sample 513, block 7 at 2545 and block
    // 13 at 4578. The signal must stay long enough to reach block 13, or the later changes are
    // never tested.
    for (int block = 0; start < l.size(); ++block)
    {
        // Now and then a new setting starts a glide part-way through the signal: of every value,
        // then of the gain alone, then of Q alone.
        if (block == 2 || block == 5)
        {
            const float f = 5000.0f + 100.0f * (float) block;
            forLeft ([&] (BiquadUnit& u) { u.setParams (f, 0.9f, 3.0f); });

            // With unlike sides, the right gets the same three values at blocks 2 and 5, so at
            // block 5 only the left has a new target (5500 Hz after 5200 Hz).
            if (c.sameSettings)
                forRight ([&] (BiquadUnit& u) { u.setParams (f, 0.9f, 3.0f); });
            else
                forRight ([&] (BiquadUnit& u) { u.setParams (2000.0f, 0.3f, 2.0f); });
        }

        // The choice between 3 and 4 guarantees a real change: a right side of type 3 goes to 4,
        // any other, such as 9, goes to 3. With unlike sides the left keeps its type.
        if (block == 7)
        {
            if (c.sameSettings)
                forBoth ([&] (BiquadUnit& u) { u.setType (c.typeR == 3 ? 4 : 3); });
            else
                forRight ([&] (BiquadUnit& u) { u.setType (c.typeR == 3 ? 4 : 3); });
        }

        if (block == 9)
            forBoth ([] (BiquadUnit& u) { u.setParams (u.getSettings().frequency, u.getSettings().q, -5.0f); });

        if (block == 11)
            forBoth ([] (BiquadUnit& u) { u.setParams (u.getSettings().frequency, 1.7f, u.getSettings().gainDb); });

        // The two sides part: from here on they glide differently.
        if (block == 13)
            forRight ([] (BiquadUnit& u) { u.setParams (7000.0f, 1.2f, 4.0f); });

        // The last block is cut to what remains: block 21 would take 480 samples, but only 351 are
        // left of the 7000.
        const auto n = std::min ((size_t) blockSizes[block % 6], l.size() - start);
        auto frames = DspTestSignals::framesOf (l.data() + start, r.data() + start, n);
        // The count is in frames, while the buffer holds two floats per frame, left first.
        BiquadUnit::processPair (pairL, pairR, frames.data(), (int) n);

        for (size_t i = 0; i < n; ++i)
        {
            l[start + i] = frames[2 * i];
            r[start + i] = frames[2 * i + 1];
        }

        for (size_t i = start; i < start + n; ++i)
        {
            expectedL[i] = singleL.processSample (expectedL[i]);
            expectedR[i] = singleR.processSample (expectedR[i]);
        }

        start += n;
    }

    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_TRUE (sameBits (l[i], expectedL[i])) << "left " << i << ": " << l[i] << " vs " << expectedL[i];
        ASSERT_TRUE (sameBits (r[i], expectedR[i])) << "right " << i << ": " << r[i] << " vs " << expectedR[i];
    }
}

INSTANTIATE_TEST_SUITE_P (Types, BiquadPair,
                          testing::Values (PairCase { "peakingAndHighShelf", 0, 1 },
                                           PairCase { "lowShelfAndLowPass", 2, 3 },
                                           PairCase { "highPassAndSilencedType", 4, 9 },
                                           PairCase { "peakingSetAlike", 0, 0, true },
                                           PairCase { "highShelfSetAlike", 1, 1, true },
                                           PairCase { "lowShelfSetAlike", 2, 2, true },
                                           PairCase { "lowPassSetAlike", 3, 3, true },
                                           PairCase { "highPassSetAlike", 4, 4, true },
                                           PairCase { "bandPassSetAlike", 5, 5, true },
                                           PairCase { "notchSetAlike", 6, 6, true },
                                           PairCase { "allPassSetAlike", 7, 7, true },
                                           PairCase { "silencedTypeSetAlike", 9, 9, true }),
                          [] (const testing::TestParamInfo<PairCase>& p) { return std::string (p.param.name); });

//==============================================================================
namespace
{
    // One parameter set of the cascade test. The types array has three entries even for a shorter
    // cascade; entries from numStages on are configured but never filtered.
    struct CascadeCase
    {
        const char* name;
        int numStages;
        std::array<std::pair<int, int>, 3> types;   // left and right type of each stage
        enum Channels { alike, apart, apartInGainOnly } channels;   // alike as the chain sets them
    };

    void PrintTo (const CascadeCase& cc, std::ostream* os) { *os << cc.name; }

    using Stage = std::array<BiquadUnit, 2>;

    // The stage count is a template argument, so the run-time number has to be mapped to an
    // instantiation here. Anything but 1 or 2 runs three stages. The pointers are listed in signal
    // order, which the reference loop below follows too.
    void processCascade (std::array<Stage, 3>& stages, int numStages, float* frames, int n)
    {
        switch (numStages)
        {
            case 1:  BiquadUnit::processCascade<1> ({ &stages[0] }, frames, n); break;
            case 2:  BiquadUnit::processCascade<2> ({ &stages[0], &stages[1] }, frames, n); break;
            default: BiquadUnit::processCascade<3> ({ &stages[0], &stages[1], &stages[2] }, frames, n); break;
        }
    }
}

// Stages in series filter in one pass, each a frame behind the one before, with coefficients
// worked out ahead per run while they glide: the output must be what each stage's two units give
// sample by sample, through settled stretches, glides of one stage while the others hold, glides
// of all at once, a glide restarted part-way, type changes, a new rate and awkward block lengths.
class BiquadCascade : public testing::TestWithParam<CascadeCase> {};

TEST_P (BiquadCascade, filtersBitForBitLikeEachStageSampleBySample)
{
    const auto& c = GetParam();
    std::array<Stage, 3> cascade, single;

    auto forUnit = [&] (size_t s, size_t ch, auto&& f) { f (cascade[s][ch]); f (single[s][ch]); };

    for (size_t s = 0; s < 3; ++s)
    {
        for (size_t ch = 0; ch < 2; ++ch)
        {
            // For the right channel of an "apart" case both factors are 1, giving stage 0 2900 Hz,
            // Q 0.7 and 1 dB against 2000 Hz, 0.6 and 4 dB on the left. For apartInGainOnly,
            // onlyGain is 0, so frequency and Q match and only the gain differs.
            const float apart = c.channels == CascadeCase::alike ? 0.0f : (float) ch;
            const float onlyGain = c.channels == CascadeCase::apartInGainOnly ? 0.0f : apart;
            forUnit (s, ch, [&] (BiquadUnit& u)
            {
                u.setType (ch == 0 ? c.types[s].first : c.types[s].second);
                configure (u, u.getSettings().type, 2000.0f + 3000.0f * (float) s + 900.0f * onlyGain, 0.6f + 0.1f * onlyGain,
                           4.0f - 3.0f * apart);
            });
        }
    }

    const size_t length = 12000;
    DspTestSignals::Noise noise (3);
    std::vector<float> l (length), r (length);

    for (size_t i = 0; i < length; ++i)
    {
        l[i] = 0.3f * noise.next() + 0.4f * std::sin (0.02f * (float) i);
        r[i] = 0.5f * std::sin (0.005f * (float) i + 2.0f) + 0.1f * noise.next();
    }

    auto expectedL = l, expectedR = r;
    size_t start = 0;

    // The second argument is 1 only for the right channel of a case that is not alike. It is also
    // 1 for apartInGainOnly, so there block 3 parts stage 0 in frequency as well (6000 against
    // 6500 Hz), while stage 1 differs in gain alone until block 12.
    auto change = [&] (size_t s, auto&& f)
    {
        for (size_t ch = 0; ch < 2; ++ch)
            forUnit (s, ch, [&] (BiquadUnit& u) { f (u, c.channels == CascadeCase::alike ? 0.0f : (float) ch); });
    };

    for (int block = 0; start < length; ++block)
    {
        switch (block)
        {
            case 3:  change (0, [] (BiquadUnit& u, float a) { u.setParams (6000.0f + 500.0f * a, u.getSettings().q, u.getSettings().gainDb); }); break;
            case 6:  change (1, [] (BiquadUnit& u, float a) { u.setParams (u.getSettings().frequency, u.getSettings().q, -6.0f + a); }); break;
            case 9:  change (2, [] (BiquadUnit& u, float a) { u.setParams (u.getSettings().frequency, 0.9f - 0.2f * a, u.getSettings().gainDb); }); break;
            case 12:
                for (size_t s = 0; s < 3; ++s)
                    change (s, [s] (BiquadUnit& u, float a) { u.setParams (1500.0f + 2500.0f * (float) s + 300.0f * a, 0.8f, 2.0f - a); });
                break;
            // Follows the common change by one block, giving stage 0 another target while stages 1
            // and 2 keep theirs.
            case 13: change (0, [] (BiquadUnit& u, float a) { u.setParams (9000.0f - 400.0f * a, 0.7f, 1.0f); }); break;
            case 16:
                change (1, [] (BiquadUnit& u, float a)
                {
                    // Types 3 and 4 swap, so a stage of { 3, 4 } becomes { 4, 3 }. Any other type
                    // is set again to itself, and only on the right channel of cases that are not
                    // alike; otherwise no call is made.
                    const int t = u.getSettings().type;
                    if (a > 0.0f || t == 3 || t == 4)
                        u.setType (t == 3 ? 4 : t == 4 ? 3 : t);
                });
                break;
            case 20:
                for (size_t s = 0; s < 3; ++s)
                    change (s, [] (BiquadUnit& u, float) { u.prepare (44100.0f); });
                break;
            default: break;
        }

        const auto n = std::min ((size_t) DspTestSignals::awkwardBlockSizes[block % (int) std::size (DspTestSignals::awkwardBlockSizes)],
                                 length - start);
        auto frames = DspTestSignals::framesOf (l.data() + start, r.data() + start, n);
        processCascade (cascade, c.numStages, frames.data(), (int) n);

        for (size_t i = 0; i < n; ++i)
        {
            l[start + i] = frames[2 * i];
            r[start + i] = frames[2 * i + 1];

            // Each stage takes the previous stage's output for the same sample, so the order of s
            // matters and the value is updated in place.
            for (size_t s = 0; s < (size_t) c.numStages; ++s)
            {
                expectedL[start + i] = single[s][0].processSample (expectedL[start + i]);
                expectedR[start + i] = single[s][1].processSample (expectedR[start + i]);
            }
        }

        start += n;
    }

    // ASSERT ends the test at the first differing sample, which keeps one early error from
    // printing thousands of follow-on failures.
    for (size_t i = 0; i < length; ++i)
    {
        ASSERT_TRUE (sameBits (l[i], expectedL[i])) << "left " << i << ": " << l[i] << " vs " << expectedL[i];
        ASSERT_TRUE (sameBits (r[i], expectedR[i])) << "right " << i << ": " << r[i] << " vs " << expectedR[i];
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores. Types 9 and -1 stay in place for the whole run here, since block 16 does not alter
// them.
INSTANTIATE_TEST_SUITE_P (Stages, BiquadCascade,
                          testing::Values (CascadeCase { "oneStage", 1, { { { 0, 0 }, { 0, 0 }, { 0, 0 } } }, CascadeCase::alike },
                                           CascadeCase { "toneShelfAndPassFilter", 2, { { { 1, 1 }, { 3, 3 }, { 0, 0 } } }, CascadeCase::alike },
                                           CascadeCase { "equaliserBands", 3, { { { 2, 2 }, { 0, 0 }, { 1, 1 } } }, CascadeCase::alike },
                                           CascadeCase { "equaliserBandsChannelsApart", 3, { { { 2, 2 }, { 0, 0 }, { 1, 1 } } }, CascadeCase::apart },
                                           CascadeCase { "equaliserBandsApartInGainOnly", 3, { { { 2, 2 }, { 0, 0 }, { 1, 1 } } },
                                                         CascadeCase::apartInGainOnly },
                                           CascadeCase { "channelsOfOtherTypes", 2, { { { 0, 1 }, { 3, 4 }, { 0, 0 } } }, CascadeCase::apart },
                                           CascadeCase { "bandNotchAndAllPass", 3, { { { 5, 5 }, { 6, 6 }, { 7, 7 } } }, CascadeCase::alike },
                                           CascadeCase { "stageWithoutFilterType", 3, { { { 2, 2 }, { 9, 9 }, { 1, 1 } } }, CascadeCase::alike },
                                           CascadeCase { "channelWithoutFilterType", 2, { { { 4, -1 }, { 0, 0 }, { 0, 0 } } }, CascadeCase::apart }),
                          [] (const testing::TestParamInfo<CascadeCase>& p) { return std::string (p.param.name); });
