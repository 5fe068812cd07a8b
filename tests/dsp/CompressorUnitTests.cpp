/*
 * Exercises a two-channel compressor through its public calls: settings go in by setTypeAndAmount,
 * applySettings or prepare, samples go through processSample or processFrames, and the results are
 * read back as outputs, envelopes, hold counts, meters and ramp states. Some tests compare with
 * known figures, others rebuild the output from the gain curve, and others run two units side by
 * side and demand equal bits. Attack, release, hold and makeup glide on ramps that both channels
 * share, so the order and number of processSample calls matter while a ramp is moving. Tests that
 * put target values into an expected output therefore start from a settled unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "dsp/DspTestSignals.h"
#include "engine/CompressorUnit.h"

using DspTestSignals::bitsOf;

namespace
{
    // Type numbers as setTypeAndAmount takes them; the valid range is 0 to 5.
    constexpr int medium = 1, heavy = 2, slowAr = 5;

    // A unit of the given type with every ramp at its target.
    CompressorUnit settledCompressor (int type, float amount, float rate = 44100.0f)
    {
        // The settings must go in before prepare: the first prepare of a new unit puts the ramps
        // on their targets, while a later one at another rate starts a glide instead. Note that
        // setTypeAndAmount takes the amount first, the reverse of this helper's parameters.
        CompressorUnit unit;
        unit.setTypeAndAmount (amount, type);
        unit.prepare (rate);
        return unit;
    }

    bool sameSettings (const CompressorUnit::Settings& a, const CompressorUnit::Settings& b)
    {
        // A byte comparison is stricter than comparing floats: 0.0f and -0.0f count as different,
        // and equal NaN patterns count as the same. A pointer or padding added to Settings would
        // take part in it too.
        return std::memcmp (&a, &b, sizeof (a)) == 0;
    }

    // Time constant in ms at 44.1 kHz that a one-pole coefficient stands for (inverse of the
    // coefficient formula), so the quoted attack and release times can be checked.
    double timeFromCoefficient (float coefficient)
    {
        // The bracket equals c / (1 - c), so the attack coefficient 0.123095 gives 0.14038 x
        // 0.071238 = 0.01 ms. Close to 1 the result is very sensitive: one float step in a
        // coefficient of 0.999829 moves the 416.65 ms by about 0.15 ms, which is why release times
        // are checked to 0.5 ms.
        return (1.0 / (1.0 - (double) coefficient) - 1.0) * 6.28319 / (0.002 * 44100.0);
    }

    // Feeds constant levels and drops the output; callers look at the state left behind. Left goes
    // before right in each frame, the same order that processFrames is held to.
    void runFrames (CompressorUnit& unit, int frames, float left, float right)
    {
        for (int i = 0; i < frames; ++i)
        {
            unit.processSample (0, left);
            unit.processSample (1, right);
        }
    }
}

TEST (CompressorUnit, mediumAtAmountPointTwoHasItsKnownSettings)
{
    auto unit = settledCompressor (medium, 0.2f);
    const auto& s = unit.getSettings();

    EXPECT_FLOAT_EQ (s.curveAmount, 0.16f);
    EXPECT_NEAR (s.attackTarget, 0.123095f, 1.0e-6f);
    EXPECT_NEAR (s.releaseTarget, 0.999829f, 1.0e-6f);
    EXPECT_NEAR (timeFromCoefficient (s.releaseTarget), 416.65, 0.5);
    // The hold is counted in samples and need not be whole: 22.5 ms x 44100 = 992.25. The same
    // 22.5 ms gives 1080 at 48 kHz.
    EXPECT_NEAR (s.holdTarget, 992.25f, 1.0e-3f);
    EXPECT_NEAR (s.detectorOffset, 0.00225914f, 1.0e-8f);
    EXPECT_FLOAT_EQ (s.makeupTarget, 2.04f);
    EXPECT_NEAR (s.inputDrive, 1.05552f, 1.0e-5f);
    EXPECT_NEAR (s.amountGain, 1.10325f, 1.0e-5f);
    EXPECT_EQ (s.outputGain, 1.0f);
    // This is the factor that halves a value in 200 ms: 0.5 to the power 1 / (0.2 x 44100), or 1 /
    // 8820.
    EXPECT_NEAR (s.meterDecay, 0.99992144f, 1.0e-8f);

    EXPECT_EQ (unit.getAttackRamp().getTargetValue(), s.attackTarget);
    EXPECT_EQ (unit.getReleaseRamp().getTargetValue(), s.releaseTarget);
    EXPECT_EQ (unit.getHoldRamp().getTargetValue(), s.holdTarget);
    EXPECT_EQ (unit.getMakeupRamp().getTargetValue(), s.makeupTarget);

    // The grid runs from 10^-4.8 almost to 1, and the levels are shifted up by 60 dB: the first
    // entry is -96 + 60 = -36. Index 1024 lies near amplitude 0.5, so -6.02 + 60 = 53.98. The last
    // entry stays one grid step short of amplitude 1 and thus just below 60.
    EXPECT_NEAR (CompressorUnit::decibelTable()[0], -36.0f, 1.0e-4f);
    EXPECT_NEAR (CompressorUnit::decibelTable()[1024], 53.98f, 0.01f);
    EXPECT_NEAR (CompressorUnit::decibelTable()[2047], 59.9958f, 1.0e-4f);

    EXPECT_EQ (unit.getGain (0), 1.0f);
    EXPECT_NEAR (unit.getGain (1024), 0.732f, 1.0e-3f);
    EXPECT_NEAR (unit.getGain (2047), 0.577f, 1.0e-3f);

    // The whole table against the curve with threshold 52.768, knee 35.5622 to 69.9737 and
    // slope factor 0.54995: unity below the knee, the parabola inside it.
    const double threshold = 52.768, kneeStart = 35.5622, kneeEnd = 69.9737, slope = 0.54995;
    // The parabola meets both neighbours without a jump: at kneeStart it gives kneeStart and at
    // kneeEnd it gives the threshold. Entry 1024 shows the inside: t = 53.98 gives out = 49.05,
    // and 10^(-0.05 x 0.54995 x 4.93) = 0.732. With these settings the knee ends above the table's
    // highest level of about 60, so no entry reaches the flat part.
    const double kneeShape = kneeStart / threshold;

    for (size_t i = 0; i < CompressorUnit::tableSize; ++i)
    {
        const double t = CompressorUnit::decibelTable()[i];
        const double out = t >= kneeEnd ? threshold
                         : t < kneeStart ? t
                         : ((t - 2.0 * kneeEnd) * t + kneeStart * kneeStart) / (4.0 * (kneeShape - 1.0) * threshold);
        const double expected = std::pow (10.0, -0.05 * slope * std::abs (t - out));

        // Below the knee the gain has to be exactly 1, not just close to it. The margin of 0.01
        // sends entries right at the knee to the tolerant comparison, because the quoted knee
        // start is rounded and could put them on either side.
        if (t < kneeStart - 0.01)
            ASSERT_EQ (unit.getGain ((int) i), 1.0f) << "index " << i;
        else
            ASSERT_NEAR (unit.getGain ((int) i), expected, 2.0e-4) << "index " << i;
    }
}

// The table is written out (the libraries' log10f differ in the last bit); every entry must still
// be the level of its grid amplitude, the grid accumulated in single precision as specified, to
// within the rounding of a single-precision sum near 60.
TEST (CompressorUnit, decibelTableHoldsTheLevelOfEveryGridAmplitude)
{
    const float x0 = std::pow (10.0f, -4.8f);
    const float step = (1.0f - x0) * (1.0f / 2048.0f);
    float x = x0;

    // The grid point comes from repeated addition, not from x0 + i * step, because the two round
    // differently in single precision and the entries belong to the accumulated grid.
    for (size_t i = 0; i < CompressorUnit::tableSize; ++i, x += step)
    {
        // The level is worked out in double so that its own rounding is negligible. Floats between
        // 32 and 64 are about 3.8e-6 apart, so the tolerance below allows roughly two such steps.
        const double level = 20.0 * std::log10 ((double) x) + 60.0;
        const float entry = CompressorUnit::decibelTable()[i];
        ASSERT_NEAR (entry, level, 8.0e-6) << "index " << i;
    }
}

TEST (CompressorUnit, slowArAtFullAmountHasItsKnownTimesAndMakeup)
{
    const auto unit = settledCompressor (slowAr, 1.0f);
    const auto& s = unit.getSettings();

    EXPECT_NEAR (timeFromCoefficient (s.attackTarget), 46.19, 0.01);
    // One float step in this coefficient is worth about 0.3 ms at 620 ms, but only about 0.002 ms
    // at the 46 ms attack, hence the very different tolerances.
    EXPECT_NEAR (timeFromCoefficient (s.releaseTarget), 620.45, 0.5);
    EXPECT_NEAR (s.makeupTarget, 9.69f, 1.0e-4f);
}

TEST (CompressorUnit, typeIndicesBeyondTheSixTypesChangeNothingNotEvenTheAmount)
{
    auto unit = settledCompressor (medium, 0.2f);
    const auto before = unit.getSettings();

    // -1 and 6 sit directly outside the valid range. The amount 0.9 differs from the current 0.2,
    // so a call that rejected the type but still took the amount would show up in the settings or
    // as a glide.
    for (int badIndex : { -1, 6, 12, 19, 20 })
    {
        unit.setTypeAndAmount (0.9f, badIndex);
        EXPECT_TRUE (sameSettings (unit.getSettings(), before)) << badIndex;
        EXPECT_FALSE (unit.getAttackRamp().isSmoothing() || unit.getReleaseRamp().isSmoothing()
                      || unit.getHoldRamp().isSmoothing() || unit.getMakeupRamp().isSmoothing()) << badIndex;
    }
}

TEST (CompressorUnit, silenceSettlesAtTheDetectorOffsetWithoutGainReduction)
{
    struct RestCase { int type; float amount; float expectedGain; float tolerance; };
    std::vector<RestCase> cases;

    // For these amounts the resting level lies below the knee of all six types, so the tolerance
    // is zero and the gain must be exactly 1.
    for (int type = 0; type < 6; ++type)
        for (float amount : { 0.0f, 0.25f, 0.5f })
            cases.push_back ({ type, amount, 1.0f, 0.0f });

    // At full amount this curve already reduces the level at which silent input comes to rest, so
    // the gain stays about 0.5 dB below unity even without a signal.
    cases.push_back ({ slowAr, 1.0f, 0.941f, 0.002f });

    for (const auto& rc : cases)
    {
        auto unit = settledCompressor (rc.type, rc.amount);
        runFrames (unit, 44100, 0.0f, 0.0f);

        for (int ch = 0; ch < 2; ++ch)
        {
            // Envelope 0 to 1 maps to table positions 0 to 2047. For type medium at amount 0.2 the
            // offset 0.00225914 corresponds to position 4.62, just inside the lower bound checked
            // here.
            const float position = unit.getEnvelope (ch) * 2047.0f;
            EXPECT_GE (position, 4.6f) << "type " << rc.type << " amount " << rc.amount;
            EXPECT_LE (position, 8.35f) << "type " << rc.type << " amount " << rc.amount;
            EXPECT_NEAR (unit.getMeterGain (ch), rc.expectedGain, rc.tolerance) << "type " << rc.type << " amount " << rc.amount;
        }
    }
}

TEST (CompressorUnit, holdKeepsAFallingEnvelopeFor993SamplesOfItsOwnChannel)
{
    auto unit = settledCompressor (medium, 0.2f);

    // Counts the silent frames that leave the left envelope exactly where it was at the call, so
    // it has to be called straight after a loud passage. The frame that first moves the envelope
    // is processed but not counted, and a result of 5000 means it never moved.
    const auto heldFramesAfterSilenceStarts = [&unit]
    {
        const float held = unit.getEnvelope (0);
        int frames = 0;

        for (; frames < 5000; ++frames)
        {
            runFrames (unit, 1, 0.0f, 0.0f);

            if (unit.getEnvelope (0) != held)
                break;
        }

        return frames;
    };

    // The right channel stays silent throughout: its samples do not count towards the left hold.
    runFrames (unit, 3000, 0.5f, 0.0f);
    const float loudEnvelope = unit.getEnvelope (0);
    // The hold target is 992.25 and the count goes up by one per silent sample, so 993 frames pass
    // unchanged and the next one releases. If the right channel's samples counted as well, the
    // result would be about half of that.
    EXPECT_EQ (heldFramesAfterSilenceStarts(), 993);
    EXPECT_LT (unit.getEnvelope (0), loudEnvelope) << "release did not start";

    // The check above ended with the release begun, so the envelope is brought back up first; the
    // 500 silent frames then stay well inside the hold.
    runFrames (unit, 3000, 0.5f, 0.0f);
    runFrames (unit, 500, 0.0f, 0.0f);
    EXPECT_EQ (unit.getHoldCount (0), 500.0f);

    // One sample reaching the envelope starts the hold again from zero.
    runFrames (unit, 1, 0.5f, 0.0f);
    EXPECT_EQ (unit.getHoldCount (0), 0.0f);
    EXPECT_EQ (heldFramesAfterSilenceStarts(), 993);
}

TEST (CompressorUnit, meterRisesAtOnceAndHalvesEvery200Milliseconds)
{
    auto unit = settledCompressor (heavy, 1.0f);
    ASSERT_EQ (unit.getMeterGain (0), 0.0f);

    // A meter that has seen no sample reads 0. One silent sample lifts it to the gain then
    // applied, which gives the start value for the decay measured below.
    unit.processSample (0, 0.0f);
    const float resting = unit.getMeterGain (0);
    EXPECT_GT (resting, 0.9f) << "the meter did not rise at once";

    float previous = resting;

    // 8820 samples are 200 ms at 44.1 kHz, one half-life. The loud input pulls the applied gain
    // far below half of the resting value, so the meter falls freely during the whole loop and the
    // ratio shows the decay alone.
    for (int i = 0; i < 8820; ++i)
    {
        unit.processSample (0, 1.0f);
        ASSERT_LT (unit.getMeterGain (0), previous) << "sample " << i;
        previous = unit.getMeterGain (0);
    }

    EXPECT_NEAR (unit.getMeterGain (0) / resting, 0.5f, 0.002f);

    // It sinks to the applied gain, not below it.
    for (int i = 0; i < 5 * 44100; ++i)
        unit.processSample (0, 1.0f);

    EXPECT_GT (unit.getMeterGain (0), 0.02f);
    EXPECT_LT (unit.getMeterGain (0), 0.2f);
}

TEST (CompressorUnit, prepareGlidesTimingToTheNewRateAndKeepsTheEnvelopes)
{
    auto unit = settledCompressor (medium, 0.2f);
    runFrames (unit, 500, 0.3f, -0.2f);
    // The envelopes and the old attack target are copied out first, because getSettings returns a
    // reference whose content changes with prepare.
    const float envelopes[] { unit.getEnvelope (0), unit.getEnvelope (1) };
    const float oldAttack = unit.getSettings().attackTarget;

    unit.prepare (48000.0f);
    const auto& s = unit.getSettings();

    EXPECT_EQ (unit.getEnvelope (0), envelopes[0]);
    EXPECT_EQ (unit.getEnvelope (1), envelopes[1]);
    EXPECT_EQ (s.meterDecay, std::pow (0.5f, 1.0f / (0.2f * 48000.0f)));
    EXPECT_NEAR (s.holdTarget, 1080.0f, 0.01f);
    EXPECT_NE (s.attackTarget, oldAttack);

    EXPECT_TRUE (unit.getAttackRamp().isSmoothing());
    EXPECT_TRUE (unit.getReleaseRamp().isSmoothing());
    EXPECT_TRUE (unit.getHoldRamp().isSmoothing());
    EXPECT_FALSE (unit.getMakeupRamp().isSmoothing()) << "makeup does not depend on the rate";

    // The hold ramp advances on every call, so its glide of 479 steps is over after 479 calls.
    for (int i = 0; i < 478; ++i)
        unit.processSample (0, 0.0f);

    // Checking one call before the end and again right after it pins the length to exactly 479,
    // one less than 10 ms x 48000 = 480. The ramp must also land on the target itself, without a
    // rounding remainder.
    EXPECT_TRUE (unit.getHoldRamp().isSmoothing());
    unit.processSample (0, 0.0f);
    EXPECT_FALSE (unit.getHoldRamp().isSmoothing());
    EXPECT_EQ (unit.getHoldRamp().getCurrentValue(), s.holdTarget);
}

TEST (CompressorUnit, hotInputIsNeverSilencedAndItsOutputKeepsRising)
{
    // Up to "Input" at +10 dB into a +12 dB equaliser boost and beyond.
    const float levels[] { 0.05f, 0.1f, 0.2f, 0.5f, 1.0f, 1.5f, 2.0f, 4.0f, 8.0f, 12.6f, 30.0f };

    for (int type = 0; type < 6; ++type)
    {
        float previousOutput = 0.0f;

        for (float level : levels)
        {
            // A new unit for each level keeps the envelope of the previous level out of the
            // result. The 20000 samples, about 0.45 s, give the envelope time to settle before the
            // last output is compared with that of the next lower level.
            auto unit = settledCompressor (type, 1.0f);
            float output = 0.0f;

            for (int i = 0; i < 20000; ++i)
                output = unit.processSample (0, level);

            EXPECT_GT (output, previousOutput) << "type " << type << ", level " << level;
            previousOutput = output;

            const auto& s = unit.getSettings();

            if (unit.getEnvelope (0) >= 1.0f)
            {
                // At and beyond the table's end the gain stays at its last entry.
                const float s0 = (level + 0.000001f) * s.inputDrive * 0.5f;
                // The comparison is exact, so the factors have to be multiplied in the unit's own
                // order; regrouping them could change the last bit. The small constant added to
                // the input is taken off again at the end.
                const float expected = s0 * unit.getGain (2047) * s.makeupTarget * s.amountGain * s.outputGain - 0.000001f;
                EXPECT_EQ (output, expected) << "type " << type << ", level " << level;
            }
        }
    }
}

TEST (CompressorUnit, belowTheTableEndTheLookupInterpolatesAsBefore)
{
    // The gains are read from a unit that processes no samples, so the expected value does not
    // depend on entries the tested unit worked out while running.
    auto tableOwner = settledCompressor (heavy, 0.6f);

    for (float level : { 0.01f, 0.3f, 1.0f, 1.5f, 1.65f })
    {
        auto unit = settledCompressor (heavy, 0.6f);
        float output = 0.0f;

        for (int i = 0; i < 20000; ++i)
            output = unit.processSample (0, level);

        const float env = unit.getEnvelope (0);
        ASSERT_LT (env, 1.0f) << level;

        const float pos = env * 2047.0f;
        // Rounding pos - 0.5 acts as a floor: 8.3 becomes 7.8 and then 8, with frac 0.3. At a
        // whole position the tie may go either way without harm: 5.0 gives index 4 with frac 1 or
        // index 5 with frac 0, and both yield entry 5. The limit of 2046 keeps idx + 1 inside the
        // table.
        const int idx = std::clamp (juce::roundToInt (pos - 0.5f), 0, 2046);
        const float frac = pos - (float) idx;
        const float g = std::clamp ((1.0f - frac) * tableOwner.getGain (idx) + frac * tableOwner.getGain (idx + 1), 0.0f, 1.0f);

        const auto& s = unit.getSettings();
        const float s0 = (level + 0.000001f) * s.inputDrive * 0.5f;
        EXPECT_EQ (output, s0 * g * s.makeupTarget * s.amountGain * s.outputGain - 0.000001f) << level;
    }
}

// The unit works out each gain the first time the envelope needs it after the curve changed. Every
// output must be what the whole table, built at the change, gives: across changes of type and
// amount, handed-over sets, a set that changes nothing, new rates, and envelopes sweeping the table
// up and down on both channels.
TEST (CompressorUnit, gainsWorkedOutOnFirstUseGiveTheWholeTablesOutputBitForBit)
{
    CompressorUnit unit;
    unit.prepare (48000.0f);
    std::array<float, CompressorUnit::tableSize> table {};

    // Takes the entries from Settings::gainAt and not from the unit's getGain, so the reference
    // bypasses the entries the unit keeps. It has to run after a change of settings and before the
    // next sample.
    auto buildWholeTable = [&]
    {
        for (int i = 0; i < CompressorUnit::tableSize; ++i)
            table[(size_t) i] = unit.getSettings().gainAt (i);
    };

    // Valid only right after processSample for the same channel and input, because it reads the
    // envelope and the makeup ramp as that call left them.
    auto expectedOutput = [&] (int ch, float x)
    {
        const auto& st = unit.getSettings();
        const float s = (x + 0.000001f) * st.inputDrive * 0.5f;
        const float pos = unit.getEnvelope (ch) * 2047.0f;
        float g = table[2047];

        if (pos < 2047.0f)
        {
            const int idx = std::clamp (juce::roundToInt (pos - 0.5f), 0, 2046);
            const float frac = pos - (float) idx;
            g = (1.0f - frac) * table[(size_t) idx] + frac * table[(size_t) idx + 1];
        }

        g = std::clamp (g, 0.0f, 1.0f);
        return s * g * unit.getMakeupRamp().getCurrentValue() * st.amountGain * st.outputGain - 0.000001f;
    };

    buildWholeTable();
    DspTestSignals::Noise noise (7);

    for (int change = 0; change < 60; ++change)
    {
        const float amount = 0.5f + 0.5f * noise.next();
        // For noise between -1 and 1 this spreads over 0 to 5: 0.5 gives 4.5 and thus type 4. A
        // value of exactly 1 would give 6, which the remainder turns into 0.
        const int type = (int) ((noise.next() + 1.0f) * 3.0f) % 6;

        switch (change % 6)
        {
            case 0: case 3: unit.setTypeAndAmount (amount, type); break;
            case 1:
            {
                auto spare = unit.getSettings();
                spare.setTypeAndAmount (amount, type);
                unit.applySettings (spare);
                break;
            }
            case 2: unit.setTypeAndAmount (amount, 6 + change % 14); break;   // no type: nothing changes
            case 4: unit.applySettings (unit.getSettings()); break;
            // This case sees changes 5, 11, 17 and so on, whose remainder by 4 alternates between
            // 1 and 3, so the rate switches between 44.1 and 96 kHz each time it is reached.
            default: unit.prepare (change % 4 == 1 ? 44100.0f : 96000.0f); break;
        }

        buildWholeTable();

        // From quiet to hot and back, so each change meets entries worked out for earlier curves.
        const float level = 2.5f * std::abs (std::sin (0.37f * (float) change));

        for (int i = 0; i < 700; ++i)
        {
            const float left = noise.next (level), right = noise.next (0.3f * level);
            // The output is stored before the expectation is worked out, since the order in which
            // a macro's arguments are evaluated is not fixed. The left check also has to come
            // before the right channel's call, which can move the shared makeup ramp on.
            const float outL = unit.processSample (0, left);
            ASSERT_EQ (bitsOf (outL), bitsOf (expectedOutput (0, left))) << "change " << change << ", sample " << i;
            const float outR = unit.processSample (1, right);
            ASSERT_EQ (bitsOf (outR), bitsOf (expectedOutput (1, right))) << "change " << change << ", sample " << i;
        }
    }
}

TEST (CompressorUnit, recoversFromANonFiniteInputSampleOnItsChannel)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
    {
        auto unit = settledCompressor (medium, 0.2f);
        DspTestSignals::Noise noise;

        for (int i = 0; i < 1000; ++i)
        {
            unit.processSample (0, noise.next (0.5f));
            unit.processSample (1, noise.next (0.5f));
        }

        EXPECT_FALSE (unit.clearNonFiniteState()) << "finite state was cleared";

        unit.processSample (0, bad);
        unit.processSample (1, noise.next (0.5f));
        // A hundred ordinary frames do not bring the left channel back: the bad value stays in its
        // state until clearNonFiniteState is called.
        runFrames (unit, 100, 0.2f, 0.2f);

        EXPECT_FALSE (std::isfinite (unit.processSample (0, 0.2f))) << "one bad sample should poison an uncleared channel";

        const float rightEnvelope = unit.getEnvelope (1);
        EXPECT_TRUE (unit.clearNonFiniteState()) << bad;
        // The second call returning false shows that the first one left nothing non-finite behind.
        EXPECT_FALSE (unit.clearNonFiniteState()) << bad;
        EXPECT_EQ (unit.getEnvelope (0), 0.0f);
        EXPECT_EQ (unit.getMeterGain (0), 0.0f);
        EXPECT_EQ (unit.getEnvelope (1), rightEnvelope) << "the healthy channel was touched";

        // A cleared channel has to behave like that of a new unit. This can hold bit for bit
        // because both units have their ramps at the same targets, so the calls made earlier leave
        // no difference in timing.
        auto fresh = settledCompressor (medium, 0.2f);

        for (int i = 0; i < 1000; ++i)
        {
            const float x = noise.next (0.5f);
            ASSERT_EQ (bitsOf (unit.processSample (0, x)), bitsOf (fresh.processSample (0, x))) << bad << " sample " << i;
            unit.processSample (1, x);
        }
    }
}

TEST (CompressorUnit, prepareWithoutAUsableRateChangesNothing)
{
    auto unit = settledCompressor (slowAr, 0.4f, 48000.0f);
    // This starts glides that are still running when the bad rates arrive; without it the check
    // for a glide cut short would have nothing to observe.
    unit.setTypeAndAmount (0.8f, heavy);
    const auto before = unit.getSettings();

    for (const float badRate : { 0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        unit.prepare (badRate);
        EXPECT_TRUE (sameSettings (unit.getSettings(), before)) << badRate;
        EXPECT_TRUE (unit.getReleaseRamp().isSmoothing()) << "glide cut short by rate " << badRate;
    }
}

TEST (CompressorUnit, spareSettingsBuiltElsewhereActLikeSetTypeAndAmount)
{
    auto direct = settledCompressor (medium, 0.2f);
    auto handedOver = direct;
    DspTestSignals::Noise noise;

    for (int i = 0; i < 2000; ++i)
    {
        const float x = noise.next (0.8f);
        direct.processSample (0, x);
        handedOver.processSample (0, x);
    }

    // Rebuilt into a spare set, as another thread would, then taken whole; envelopes stay.
    CompressorUnit::Settings spare = handedOver.getSettings();
    spare.setTypeAndAmount (0.7f, 4);
    handedOver.applySettings (spare);
    direct.setTypeAndAmount (0.7f, 4);

    EXPECT_TRUE (sameSettings (handedOver.getSettings(), direct.getSettings()));

    for (int i = 0; i < 5000; ++i)
    {
        const float x = noise.next (0.8f);
        ASSERT_EQ (bitsOf (handedOver.processSample (0, x)), bitsOf (direct.processSample (0, x))) << i;
        ASSERT_EQ (handedOver.getMeterGain (0), direct.getMeterGain (0)) << i;
    }
}

// Both channels go through in one register, without branches on the signal, with the shared ramps'
// values worked out ahead: output, envelopes, hold counts and meters must be what processSample
// on the left and then the right channel gives, frame by frame, through attacks, releases and
// holds, new types and amounts (their times, hold and makeup gliding), a new rate, a handed-over
// set, input beyond the table's end and awkward block lengths.
TEST (CompressorUnit, framesCompressBitForBitLikeTheChannelsSampleBySample)
{
    auto frames = settledCompressor (medium, 0.4f, 48000.0f);
    // The copy is made after settling, so both units start from the same state, and from here on
    // each change has to reach both before the same block.
    auto single = frames;
    DspTestSignals::Noise noise (5);
    size_t done = 0;

    for (int block = 0; block < 120; ++block)
    {
        SCOPED_TRACE (block);

        switch (block)
        {
            case 4:  frames.setTypeAndAmount (0.8f, 4); single.setTypeAndAmount (0.8f, 4); break;
            case 9:  frames.setTypeAndAmount (0.3f, 1); single.setTypeAndAmount (0.3f, 1); break;
            case 14: frames.prepare (96000.0f); single.prepare (96000.0f); break;
            case 18:
            {
                auto spare = frames.getSettings();
                spare.setTypeAndAmount (1.0f, slowAr);
                frames.applySettings (spare);
                single.setTypeAndAmount (1.0f, slowAr);
                break;
            }
            // Type 12 does not exist, so neither unit may change, not even in its amount.
            case 22: frames.setTypeAndAmount (0.6f, 12); single.setTypeAndAmount (0.6f, 12); break;
            case 30: frames.setTypeAndAmount (0.0f, 0); single.setTypeAndAmount (0.0f, 0); break;
            case 45: frames.setTypeAndAmount (0.9f, 3); single.setTypeAndAmount (0.9f, 3); break;
            default: break;
        }

        // Once the hold has run out in the long quiet stretch, the release time keeps gliding.
        if (block > 60 && block % 3 == 0)
        {
            // Block 63 gives amount 0 and type 3, block 66 gives amount 0.5 and type 0. Each
            // change starts new glides while the signal is quiet.
            const float amount = (float) (block % 7) / 6.0f;
            frames.setTypeAndAmount (amount, block % 6);
            single.setTypeAndAmount (amount, block % 6);
        }

        const auto n = (size_t) DspTestSignals::awkwardBlockSizes[block % (int) std::size (DspTestSignals::awkwardBlockSizes)];
        std::vector<float> l (n), r (n);

        for (size_t i = 0; i < n; ++i)
        {
            // Loud bursts reach beyond the table's end; quiet stretches outlast the hold, so the
            // envelopes release, also while the release time glides. The channels differ.
            const size_t t = done + i;
            const bool quietStretch = t > 8000;
            l[i] = quietStretch ? noise.next (t < 9000 ? 2.0f : 0.001f) : noise.next (t % 3000 < 700 ? 3.0f : t % 3000 < 1500 ? 0.02f : 0.4f);
            r[i] = quietStretch ? noise.next (t < 8500 ? 1.0f : 0.002f) : t % 4000 < 600 ? 1.5f * std::sin (0.05f * (float) t) : noise.next (0.005f);
        }

        // The block is processed in a separate interleaved buffer, left at 2i and right at 2i + 1,
        // so l and r still hold the input for the reference unit.
        auto stereo = DspTestSignals::framesOf (l.data(), r.data(), n);
        frames.processFrames (stereo.data(), (int) n);

        for (size_t i = 0; i < n; ++i)
        {
            ASSERT_EQ (bitsOf (stereo[2 * i]), bitsOf (single.processSample (0, l[i]))) << "left, frame " << done + i;
            ASSERT_EQ (bitsOf (stereo[2 * i + 1]), bitsOf (single.processSample (1, r[i]))) << "right, frame " << done + i;
        }

        // The state is compared after each block as well, since a wrong hold count or ramp value
        // may not reach the output until much later.
        for (int ch = 0; ch < 2; ++ch)
        {
            ASSERT_EQ (bitsOf (frames.getEnvelope (ch)), bitsOf (single.getEnvelope (ch))) << ch;
            ASSERT_EQ (bitsOf (frames.getHoldCount (ch)), bitsOf (single.getHoldCount (ch))) << ch;
            ASSERT_EQ (bitsOf (frames.getMeterGain (ch)), bitsOf (single.getMeterGain (ch))) << ch;
        }

        ASSERT_EQ (frames.getAttackRamp().getCurrentValue(), single.getAttackRamp().getCurrentValue());
        ASSERT_EQ (frames.getReleaseRamp().getCurrentValue(), single.getReleaseRamp().getCurrentValue());
        ASSERT_EQ (frames.getHoldRamp().getCurrentValue(), single.getHoldRamp().getCurrentValue());
        ASSERT_EQ (frames.getMakeupRamp().getCurrentValue(), single.getMakeupRamp().getCurrentValue());
        done += n;
    }
}
