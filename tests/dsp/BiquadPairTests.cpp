#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/BiquadUnit.h"

namespace
{
    struct PairCase
    {
        const char* name;
        int typeL, typeR;
        bool sameSettings = false;   // as the chain gives them: both sides set alike until block 13
    };

    void PrintTo (const PairCase& pc, std::ostream* os) { *os << pc.name; }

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
    auto forLeft = [&] (auto&& f)  { f (pairL); f (singleL); };
    auto forRight = [&] (auto&& f) { f (pairR); f (singleR); };
    auto forBoth = [&] (auto&& f)  { forLeft (f); forRight (f); };

    forLeft ([&] (BiquadUnit& u) { configure (u, c.typeL, 3000.0f, 0.7f, 6.0f); });

    if (c.sameSettings)
        forRight ([&] (BiquadUnit& u) { configure (u, c.typeR, 3000.0f, 0.7f, 6.0f); });
    else
        forRight ([&] (BiquadUnit& u) { configure (u, c.typeR, 9000.0f, 0.5f, -9.0f); });

    std::vector<float> l (7000), r (7000);

    for (size_t i = 0; i < l.size(); ++i)
    {
        l[i] = 0.5f * std::sin (0.031f * (float) i) + 0.2f * std::sin (0.7f * (float) i);
        r[i] = 0.4f * std::sin (0.011f * (float) i + 1.0f);
    }

    auto expectedL = l, expectedR = r;
    const int blockSizes[] = { 512, 1, 37, 480, 1000, 3 };
    size_t start = 0;

    for (int block = 0; start < l.size(); ++block)
    {
        // Now and then a new setting starts a glide part-way through the signal: of every value,
        // then of the gain alone, then of Q alone.
        if (block == 2 || block == 5)
        {
            const float f = 5000.0f + 100.0f * (float) block;
            forLeft ([&] (BiquadUnit& u) { u.setParams (f, 0.9f, 3.0f); });

            if (c.sameSettings)
                forRight ([&] (BiquadUnit& u) { u.setParams (f, 0.9f, 3.0f); });
            else
                forRight ([&] (BiquadUnit& u) { u.setParams (2000.0f, 0.3f, 2.0f); });
        }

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

        const auto n = std::min ((size_t) blockSizes[block % 6], l.size() - start);
        std::vector<float> frames (2 * n);

        for (size_t i = 0; i < n; ++i)
        {
            frames[2 * i] = l[start + i];
            frames[2 * i + 1] = r[start + i];
        }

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
