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
    };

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

    for (auto* u : { &pairL, &singleL })
        configure (*u, c.typeL, 3000.0f, 0.7f, 6.0f);

    for (auto* u : { &pairR, &singleR })
        configure (*u, c.typeR, 9000.0f, 0.5f, -9.0f);

    std::vector<float> l (6000), r (6000);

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
        // Now and then a new setting starts a glide part-way through the signal.
        if (block == 2 || block == 5)
        {
            for (auto* u : { &pairL, &singleL })
                u->setParams (5000.0f + 100.0f * (float) block, 0.9f, 3.0f);

            for (auto* u : { &pairR, &singleR })
                u->setParams (2000.0f, 0.3f, 2.0f);
        }

        if (block == 7)
            for (auto* u : { &pairR, &singleR })
                u->setType (c.typeR == 3 ? 4 : 3);

        const auto n = std::min ((size_t) blockSizes[block % 6], l.size() - start);
        BiquadUnit::processPair (pairL, pairR, l.data() + start, r.data() + start, (int) n);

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
                                           PairCase { "highPassAndSilencedType", 4, 9 }),
                          [] (const testing::TestParamInfo<PairCase>& p) { return std::string (p.param.name); });
