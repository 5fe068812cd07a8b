/*
 * Checks a waveshaping unit with three curves, 0 to 2, whose drive d glides on a ramp that
 * processSample advances. Type and amount together set the ramp's target, and a prepare with a
 * usable rate jumps to it, which is how the tests get a settled unit. Single outputs are compared
 * with known values, glides are measured by counting samples, and applySettings and processPair
 * have to match the plain setters and processSample bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dsp/DspTestSignals.h"
#include "engine/DriveUnit.h"

using DspTestSignals::bitsOf;

namespace
{
    // A unit whose drive sits at its target.
    DriveUnit settledDrive (int type, float amount, float rate = 44100.0f)
    {
        // Type and amount go in before prepare because prepare ends any glide they start. In the
        // other order the unit would begin with its drive still moving.
        DriveUnit unit;
        unit.setType (type);
        unit.setAmount (amount);
        unit.prepare (rate);
        return unit;
    }

    // Samples until d stops moving.
    int glideLength (DriveUnit& unit)
    {
        int steps = 0;

        // The limit ends the loop when the drive does not move, as with an unknown curve, which
        // freezes the ramp and would otherwise keep this running forever.
        while (unit.getDriveRamp().isSmoothing() && steps < 100000)
        {
            unit.processSample (0.0f);
            ++steps;
        }

        return steps;
    }
}

TEST (DriveUnit, curvesGiveTheirKnownValues)
{
    struct CurvePoint { int type; float amount; float input; float expected; float tolerance; };

    // The amount becomes d = 5a + 1 for curve 0, 8a + 1 for curve 1 and 5a for curve 2. Amount 1
    // on curve 0 thus gives d = 6 and the limit 1 - 6/20 = 0.7. Rows with tolerance 0 demand the
    // exact float.
    const CurvePoint points[] {
        // Overdrive at d = 1: 32/44 x 0.95 where tanh would give 0.7616; the limit is 1 - d/20.
        { 0, 0.0f, 0.0f,    0.0f,                   0.0f },
        { 0, 0.0f, 1.0f,    32.0f / 44.0f * 0.95f,  1.0e-6f },
        { 0, 0.0f, 1000.0f, 0.95f,                  1.0e-4f },
        { 0, 1.0f, 1000.0f, 0.7f,                   1.0e-4f },
        // Distortion at d = 1: flat limits of different height from the cubic's turning points.
        { 1, 0.0f, 0.0f,        0.0f,         0.0f },
        { 1, 0.0f, 1.0257316f,  0.618478f,    0.0f },
        { 1, 0.0f, 1.0257f,     0.618478f,    1.0e-6f },
        { 1, 0.0f, 4.0f,        0.618478f,    0.0f },
        { 1, 0.0f, -0.664383f,  -0.32159013f, 0.0f },
        { 1, 0.0f, -0.6643f,    -0.32159013f, 1.0e-6f },
        { 1, 0.0f, -4.0f,       -0.32159013f, 0.0f },
        // Saturation: practically unity at amount 0; at amount 1 the peak of 1 sits near 0.4.
        { 2, 0.0f, 0.5f,  0.5f,    1.0e-6f },
        { 2, 0.0f, -0.8f, -0.8f,   1.0e-6f },
        { 2, 1.0f, 0.4f,  1.0f,    1.0e-4f },
        { 2, 1.0f, 1.0f,  0.689645f, 1.0e-5f },
    };

    for (const auto& p : points)
    {
        auto unit = settledDrive (p.type, p.amount);
        EXPECT_NEAR (unit.processSample (p.input), p.expected, p.tolerance)
            << "curve " << p.type << ", amount " << p.amount << ", input " << p.input;
    }
}

TEST (DriveUnit, overdriveAndSaturationAreOddSymmetric)
{
    // Curve 1 is left out because its limits differ, 0.618 upwards and -0.322 downwards. The drive
    // is settled, so the two calls in the comparison see the same d in whichever order they run.
    // At x = 0 the results may differ in the sign of zero, which EXPECT_EQ accepts.
    for (int type : { 0, 2 })
    {
        auto unit = settledDrive (type, 0.7f);

        for (float x = 0.0f; x < 3.0f; x += 0.0371f)
            EXPECT_EQ (unit.processSample (-x), -unit.processSample (x)) << "curve " << type << ", input " << x;
    }
}

TEST (DriveUnit, amountChangeGlidesOverExactlyTenMilliseconds)
{
    struct RateCase { float rate; int rampLength; };

    // Each length is one step below a hundredth of the rate, for example 440 and not 441 at 44.1
    // kHz.
    for (const auto rc : { RateCase { 44100.0f, 440 }, RateCase { 48000.0f, 479 }, RateCase { 192000.0f, 1919 } })
    {
        auto unit = settledDrive (1, 0.2f, rc.rate);

        unit.setAmount (0.2f);
        EXPECT_FALSE (unit.getDriveRamp().isSmoothing()) << "the same amount again restarted a glide";

        unit.setAmount (0.9f);
        EXPECT_EQ (glideLength (unit), rc.rampLength) << rc.rate;
        EXPECT_EQ (unit.getDriveRamp().getCurrentValue(), 8.0f * 0.9f + 1.0f);
    }
}

TEST (DriveUnit, switchingOverdriveToSaturationGlidesTheDriveDown)
{
    auto unit = settledDrive (0, 0.4f);
    unit.setType (2);

    // At amount 0.4 the drive has to go from 3 to 2 in 440 steps. The first sample takes it to
    // about 2.998, which leaves the 439 steps counted below.
    EXPECT_EQ (unit.getDriveRamp().getTargetValue(), 5.0f * 0.4f);

    unit.processSample (0.1f);
    const float first = unit.getDriveRamp().getCurrentValue();
    EXPECT_LT (first, 5.0f * 0.4f + 1.0f);
    EXPECT_GT (first, 5.0f * 0.4f + 0.99f);   // the new curve starts with the larger drive

    EXPECT_EQ (glideLength (unit), 439);
    EXPECT_EQ (unit.getDriveRamp().getCurrentValue(), 2.0f);
}

TEST (DriveUnit, unknownCurvePassesSamplesThroughAndFreezesTheDrive)
{
    for (int badType : { 3, -1 })
    {
        auto unit = settledDrive (0, 0.1f);
        unit.setAmount (0.8f);
        // One sample moves the drive a little way from 1.5 towards 5, so the ramp is frozen in
        // mid-glide and a jump to either end would be noticed.
        unit.processSample (0.0f);
        const float reached = unit.getDriveRamp().getCurrentValue();

        unit.setType (badType);
        unit.setAmount (0.3f);
        EXPECT_EQ (unit.getDriveRamp().getTargetValue(), 5.0f * 0.8f + 1.0f) << "target moved for curve " << badType;

        DspTestSignals::Noise noise;

        for (int i = 0; i < 1000; ++i)
        {
            const float x = noise.next (2.0f);
            ASSERT_EQ (unit.processSample (x), x) << badType;
        }

        EXPECT_EQ (unit.getDriveRamp().getCurrentValue(), reached) << badType;
    }
}

TEST (DriveUnit, prepareJumpsToTheTargetAndIgnoresUnusableRates)
{
    auto unit = settledDrive (0, 0.0f);
    unit.setAmount (1.0f);
    unit.processSample (0.0f);

    // NaN is neither above nor below zero, so it needs its own case beside zero and a negative
    // rate.
    for (const float badRate : { 0.0f, -48000.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        unit.prepare (badRate);
        EXPECT_TRUE (unit.getDriveRamp().isSmoothing()) << "glide cut short by rate " << badRate;
    }

    // One of the 440 steps was used before the bad rates, so 439 remaining shows that the glide
    // was neither restarted nor shortened.
    EXPECT_EQ (glideLength (unit), 439) << "an unusable rate changed the ramp length";

    unit.setAmount (0.5f);
    unit.prepare (96000.0f);
    EXPECT_FALSE (unit.getDriveRamp().isSmoothing());
    // 5 x 0.5 + 1 = 3.5, reached without processing a sample.
    EXPECT_EQ (unit.getDriveRamp().getCurrentValue(), 3.5f);

    unit.setAmount (0.6f);
    EXPECT_EQ (glideLength (unit), 959);
}

TEST (DriveUnit, settingsBuiltElsewhereActLikeTheSetters)
{
    auto viaSetters = settledDrive (0, 0.3f);
    auto viaSettings = viaSetters;

    auto spare = viaSettings.getSettings();
    spare.setType (1);
    spare.setAmount (0.75f);
    viaSettings.applySettings (spare);

    // No sample runs between the two setters, so the target set by the first has no effect on the
    // sound: both units glide from d = 2.5 to 8 x 0.75 + 1 = 7.
    viaSetters.setType (1);
    viaSetters.setAmount (0.75f);

    DspTestSignals::Noise noise;

    for (int i = 0; i < 1000; ++i)
    {
        const float x = noise.next (1.5f);
        ASSERT_EQ (bitsOf (viaSettings.processSample (x)), bitsOf (viaSetters.processSample (x))) << i;
    }
}

// Both channels shaped at once must give what each unit gives sample by sample: every curve, the
// channels alike and apart, curves that differ between the channels, an unknown curve, glides
// started part-way through and awkward block lengths.
TEST (DriveUnit, pairShapesBitForBitLikeTwoUnitsSampleBySample)
{
    struct PairCase { int typeL, typeR; float amountL, amountR; };
    const PairCase cases[] = {
        { 0, 0, 0.3f, 0.3f }, { 1, 1, 0.5f, 0.5f }, { 2, 2, 0.7f, 0.7f }, { 2, 2, 0.0f, 0.0f },
        { 1, 1, 0.2f, 0.9f }, { 0, 2, 0.4f, 0.4f }, { 7, 7, 0.3f, 0.3f }, { 2, -1, 0.3f, 0.6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "curves " << c.typeL << ", " << c.typeR << ", amounts " << c.amountL << ", " << c.amountR);
        // The single units are copied from the settled pair, so a difference in the output can
        // only come from the way the samples are processed.
        DriveUnit pairL = settledDrive (c.typeL, c.amountL), pairR = settledDrive (c.typeR, c.amountR);
        DriveUnit singleL = pairL, singleR = pairR;
        DspTestSignals::Noise noise (11);
        size_t done = 0;

        for (int block = 0; block < 40; ++block)
        {
            if (block == 3)
                for (auto* u : { &pairL, &pairR, &singleL, &singleR })
                    u->setAmount (u->getSettings().amount + 0.1f);

            // Moves on to the next curve in the middle of the run; the remainder also brings
            // unknown types back into range, 7 to curve 2 and -1 to curve 0.
            if (block == 7)
                for (auto* u : { &pairL, &pairR, &singleL, &singleR })
                    u->setType ((u->getSettings().type + 1) % 3);

            // Changing the right side alone drives apart channels that had the same settings until
            // now.
            if (block == 11)
                for (auto* u : { &pairR, &singleR })
                    u->setAmount (0.95f);

            const auto n = (size_t) DspTestSignals::awkwardBlockSizes[block % (int) std::size (DspTestSignals::awkwardBlockSizes)];
            std::vector<float> l (n), r (n);

            for (size_t i = 0; i < n; ++i)
            {
                l[i] = noise.next (1.2f);
                r[i] = 0.6f * std::sin (0.01f * (float) (done + i));
            }

            auto frames = DspTestSignals::framesOf (l.data(), r.data(), n);
            // The frames are shaped in place, so the single units below take their input from l
            // and r, which still hold the original samples.
            DriveUnit::processPair (pairL, pairR, frames.data(), (int) n);

            for (size_t i = 0; i < n; ++i)
            {
                ASSERT_EQ (bitsOf (frames[2 * i]), bitsOf (singleL.processSample (l[i]))) << "left, frame " << done + i;
                ASSERT_EQ (bitsOf (frames[2 * i + 1]), bitsOf (singleR.processSample (r[i]))) << "right, frame " << done + i;
            }

            done += n;
        }
    }
}
