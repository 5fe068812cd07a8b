/*
 * Runs test signals through the whole processor and compares the output with formulas worked out
 * here, apart from the engine. The usual order is to set parameters, call prepareToPlay where gain
 * ramps should jump to their targets, run a signal and then check samples or published meter
 * values. Skipping prepareToPlay leaves the ramps moving, which only the tests about ramps want.
 * Stages are switched off where they would hide the effect being measured.
 */
#include "ChainTestSupport.h"

#include <cmath>

namespace
{
    using Chain = ChainFixture;

    // The frequency is given in cycles per sample, so 0.01 means a period of 100 samples at any
    // sample rate; the phase is in radians. Left and right usually get different frequencies,
    // which makes swapped or mixed channels show up.
    std::vector<float> sine (int numSamples, float amplitude, float cyclesPerSample, float phase = 0.0f)
    {
        std::vector<float> v ((size_t) numSamples);

        for (size_t i = 0; i < v.size(); ++i)
            v[i] = amplitude * std::sin (6.2831853f * cyclesPerSample * (float) i + phase);

        return v;
    }

    // Turns a parameter value from 0 to 1 into a gain, with 0.5 giving a gain of 1. The tests use
    // it for the output gain too, as both are expected to follow the same curve.
    float inputGainFor (float value)  { return mapWithMidpoint (0.0f, 1.0f, 3.16228f, value); }
}

TEST_F (Chain, powerOffPassesTheInputTimesTheInputGainOnly)
{
    allStagesOn();
    set (ParamID::eqLevel1, 0.9f);
    set (ParamID::mix, 0.5f);
    set (ParamID::output, 0.8f);

    auto left = sine (2000, 0.5f, 0.01f), right = sine (2000, 0.4f, 0.013f);
    run (left, right);                      // meters and compressor move while the power is on

    const float levels[] = { processor.inputLevel[0], processor.inputLevel[1],
                             processor.outputLevel[0], processor.outputLevel[1],
                             processor.compMeterGain[0], processor.compMeterGain[1] };
    // The meters must have moved off zero first; otherwise a reset or a decay while the power is
    // off could go unnoticed below.
    ASSERT_GT (levels[0], 0.0f);
    ASSERT_GT (levels[4], 0.0f);

    set (ParamID::power, 0.0f);

    for (float input : { 0.5f, 0.8f, 0.0f })
    {
        SCOPED_TRACE (input);
        set (ParamID::input, input);
        processor.prepareToPlay (rate, 512);     // the input ramp jumps to its new target

        const auto inL = sine (3000, 0.9f, 0.003f), inR = sine (3000, 0.7f, 0.021f);
        auto outL = inL, outR = inR;
        run (outL, outR, 300);

        const float gain = inputGainFor (input);

        for (size_t i = 0; i < inL.size(); ++i)
        {
            // Exact equality is intended: with the power off each sample goes through a single
            // multiplication by the same float gain, so there is no rounding difference to allow
            // for.
            ASSERT_EQ (outL[i], inL[i] * gain) << i;
            ASSERT_EQ (outR[i], inR[i] * gain) << i;
        }
    }

    const float after[] = { processor.inputLevel[0], processor.inputLevel[1],
                            processor.outputLevel[0], processor.outputLevel[1],
                            processor.compMeterGain[0], processor.compMeterGain[1] };

    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ (after[i], levels[i]) << "published value " << i << " moved while the power was off";
}

// Input and output gain are not touched, so the test also depends on both starting at a gain of 1.
TEST_F (Chain, everyStageOffLeavesTheSignalUnchanged)
{
    allStagesOff();

    const auto inL = sine (4000, 0.8f, 0.01f), inR = sine (4000, 0.6f, 0.037f, 1.0f);
    auto outL = inL, outR = inR;
    run (outL, outR, 333);

    for (size_t i = 0; i < inL.size(); ++i)
    {
        ASSERT_NEAR (outL[i], inL[i], 1.0e-6f) << i;
        ASSERT_NEAR (outR[i], inR[i], 1.0e-6f) << i;
    }
}

TEST_F (Chain, mixZeroGivesTheGainAdjustedInputWhileTheStagesKeepRunning)
{
    for (bool limiter : { false, true })
    {
        SCOPED_TRACE (limiter ? "limiter on" : "limiter off");
        allStagesOn();
        set (ParamID::limitSwitch, limiter ? 1.0f : 0.0f);
        set (ParamID::mix, 0.0f);
        set (ParamID::input, 0.7f);
        set (ParamID::output, 0.65f);
        // Without this the gains would still be ramping during the first samples, and the fixed
        // gains in the formula below would not match.
        processor.prepareToPlay (rate, 512);

        const float gIn = inputGainFor (0.7f), gOut = inputGainFor (0.65f);
        const auto inL = sine (3000, 0.9f, 0.002f), inR = sine (3000, 0.8f, 0.011f);
        auto outL = inL, outR = inR;
        run (outL, outR);

        // With mix at 0 the stages are not heard, but both gains and the limiter still apply, in
        // this order. A sample that reaches 2 after the gains comes out of the limiter as 2 /
        // (0.25 * 4 + 1) = 1.
        auto expected = [&] (float x)
        {
            const float y = x * gIn * gOut;
            return limiter ? y / (0.25f * (y * y) + 1.0f) : y;
        };

        for (size_t i = 0; i < inL.size(); ++i)
        {
            ASSERT_FLOAT_EQ (outL[i], expected (inL[i])) << i;
            ASSERT_FLOAT_EQ (outR[i], expected (inR[i])) << i;
        }

        EXPECT_GT (processor.compMeterGain[0].load(), 0.0f) << "the compressor did not run";
    }
}

TEST_F (Chain, separationBalancesMidAndSideAndDelaysOnlyTheLeftChannel)
{
    struct Case { double rate; float amount; bool delay; int delaySamples; };
    // The delay is 8 ms rounded to whole samples: 44100 * 0.008 = 352.8 gives 353, and 48000 *
    // 0.008 gives exactly 384.
    const Case cases[] = {
        { 44100.0, 0.5f, false, 0 },
        { 44100.0, 0.5f, true, 353 },
        { 48000.0, 0.5f, true, 384 },
        { 44100.0, 0.0f, false, 0 },
        { 44100.0, 1.0f, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, amount " << c.amount << (c.delay ? ", delay" : ""));
        allStagesOff();
        set (ParamID::separationSwitch, 1.0f);
        set (ParamID::separationDouble, c.delay ? 1.0f : 0.0f);
        set (ParamID::separationAmount, c.amount);
        processor.prepareToPlay (c.rate, 512);

        const auto inL = sine (2000, 0.5f, 0.01f), inR = sine (2000, 0.3f, 0.023f);
        auto outL = inL, outR = inR;
        run (outL, outR, 400);

        // At amount 0.5 both factors are 1 and the signal passes unchanged. At 0 the side factor
        // is 0, so both outputs are (l + r) / 2. At 1 the mid factor is 0, which leaves (l - r) /
        // 2 on the left and its negative on the right.
        const float mid = 2.0f * std::min (1.0f - c.amount, 0.5f);
        const float side = 2.0f * std::min (c.amount, 0.5f);

        for (size_t i = 0; i < inL.size(); ++i)
        {
            // Until the delay has filled, the left channel reads silence, which holds only if the
            // ring was empty at the start.
            const float l = i >= (size_t) c.delaySamples ? inL[i - (size_t) c.delaySamples] : 0.0f;
            const float r = inR[i];
            ASSERT_NEAR (outL[i], ((l + r) * mid + (l - r) * side) * 0.5f, 1.0e-6f) << i;
            ASSERT_NEAR (outR[i], ((l + r) * mid - (l - r) * side) * 0.5f, 1.0e-6f) << i;
        }

        // The next case starts from an empty ring.
        set (ParamID::separationDouble, c.delay ? 0.0f : 1.0f);
    }
}

TEST_F (Chain, limiterBendsLevelsTowardsOneAndBackBeyondTwo)
{
    allStagesOff();
    set (ParamID::limitSwitch, 1.0f);

    // The expected values come from x / (0.25 * x * x + 1). Its highest point is 1, at x = 2; an
    // input of 4 gives 4 / 5 = 0.8, so louder input beyond 2 comes out quieter.
    const std::pair<float, float> cases[] = { { 0.5f, 0.5f / 1.0625f }, { 2.0f, 1.0f }, { 4.0f, 0.8f },
                                              { -2.0f, -1.0f }, { 0.0f, 0.0f } };

    for (const auto& [in, out] : cases)
    {
        auto [left, right] = runConstant (in, 64);
        EXPECT_NEAR (left.back(), out, 1.0e-6f) << in;
        EXPECT_NEAR (right.back(), out, 1.0e-6f) << in;
    }
}

TEST_F (Chain, metersFollowPeaksAtOnceAndHalveEvery200ms)
{
    allStagesOff();

    runConstant (1.0f, 512);
    EXPECT_EQ (processor.inputLevel[0].load(), 1.0f);
    EXPECT_EQ (processor.outputLevel[1].load(), 1.0f);

    runConstant (1.5f, 512);
    EXPECT_EQ (processor.inputLevel[0].load(), 1.0f) << "levels are clamped to 1";
    EXPECT_EQ (processor.outputLevel[0].load(), 1.0f);

    // Puts the level back to exactly 1 right before the silence, so that the decay is counted from
    // there.
    runConstant (1.0f, 512);
    runConstant (0.0f, 8820);                // 200 ms of silence
    EXPECT_NEAR (processor.inputLevel[0].load(), 0.5f, 1.0e-3f);
    EXPECT_NEAR (processor.outputLevel[1].load(), 0.5f, 1.0e-3f);

    runConstant (0.0f, 9 * 8820 - 4410);    // 1.9 s in all: 0.5^9.5 is still above 0.001
    EXPECT_GT (processor.inputLevel[0].load(), 0.001f);

    // After 2 s the level would be 0.5^10, about 0.00098. The extra 441 samples carry the total to
    // 2.01 s, clear of rounding at the boundary.
    runConstant (0.0f, 4410 + 441);          // past 2 s the level drops to 0 instead of creeping on
    EXPECT_EQ (processor.inputLevel[0].load(), 0.0f);
    EXPECT_EQ (processor.outputLevel[0].load(), 0.0f);
}

TEST_F (Chain, outputMetersShowTheSignalAfterOutputGainAndLimiter)
{
    allStagesOff();
    set (ParamID::output, 0.2f);
    processor.prepareToPlay (rate, 512);

    // The input meter has to read the plain 0.5, which shows that the output gain does not reach
    // back to it.
    runConstant (0.5f, 512);
    EXPECT_FLOAT_EQ (processor.inputLevel[0].load(), 0.5f);
    EXPECT_FLOAT_EQ (processor.outputLevel[0].load(), 0.5f * inputGainFor (0.2f));
}

TEST_F (Chain, gainChangesRampInEqualStepsOverTenMillisecondsAcrossBlocks)
{
    struct Case { double rate; int steps; };

    // The step counts are one less than a hundredth of the sample rate, for example 440 and not
    // 441 at 44100 Hz.
    for (const auto& c : { Case { 44100.0, 440 }, Case { 48000.0, 479 }, Case { 96000.0, 959 } })
    {
        SCOPED_TRACE (c.rate);
        set (ParamID::power, 0.0f);               // the output is then the input times its gain
        set (ParamID::input, 0.5f);
        processor.prepareToPlay (c.rate, 512);

        // No prepareToPlay follows this change, so the gain ramps instead of jumping.
        set (ParamID::input, 1.0f);
        const auto out = runConstant (1.0f, c.steps + 300, 100).first;

        const float from = 1.0f, to = inputGainFor (1.0f);
        const float step = (to - from) / (float) c.steps;

        // The first output sample has already taken one step, hence i + 1. With 440 steps, index
        // 438 is the last value below the target and index 439 the first one on it. The tolerance
        // allows for rounding that adds up along the ramp.
        for (int i = 0; i < c.steps - 1; ++i)
            ASSERT_NEAR (out[(size_t) i], from + step * (float) (i + 1), 1.0e-4f) << i;

        EXPECT_LT (out[(size_t) c.steps - 2], to);
        // From the last step on, the gain must be exactly the target, not a sum of steps that ends
        // close to it.
        for (size_t i = (size_t) c.steps - 1; i < out.size(); ++i)
            ASSERT_EQ (out[i], to) << i;
    }
}

TEST_F (Chain, compressorMeterHoldsItsLastValueWhileTheCompressorIsOff)
{
    allStagesOff();
    runConstant (0.5f, 1024);
    EXPECT_EQ (processor.compMeterGain[0].load(), 0.0f) << "never ran";

    set (ParamID::compSwitch, 1.0f);
    set (ParamID::compAmount, 1.0f);
    runConstant (0.9f, 4096);
    // Copies of the values, not references to the meters, so they can be compared after the next
    // run. The level in that run is very different, so a compressor still working would move the
    // meter.
    const float held[] = { processor.compMeterGain[0], processor.compMeterGain[1] };
    ASSERT_GT (held[0], 0.0f);
    ASSERT_LT (held[0], 1.0f);

    set (ParamID::compSwitch, 0.0f);
    runConstant (0.01f, 20000);
    EXPECT_EQ (processor.compMeterGain[0].load(), held[0]);
    EXPECT_EQ (processor.compMeterGain[1].load(), held[1]);
}

TEST_F (Chain, aStageThatIsOffKeepsItsUnitsWhereTheyWere)
{
    allStagesOff();
    set (ParamID::eqFreq1, 0.9f);
    set (ParamID::driveAmount, 0.9f);
    runConstant (0.3f, 2000);

    // References to the live ramps and not copies, so the checks further down see what the later
    // runs did to them.
    const auto& omega = processor.eqBand1[0].getOmegaRamp();
    const auto& driveRamp = processor.drive[1].getDriveRamp();
    ASSERT_TRUE (omega.isSmoothing());
    ASSERT_TRUE (driveRamp.isSmoothing());
    const float omegaBefore = omega.getCurrentValue(), driveBefore = driveRamp.getCurrentValue();

    // A stage that is off takes in new targets but does not advance its ramps. The same number of
    // samples finishes both ramps once the stages are on, as the end of the test shows.
    runConstant (0.3f, 2000);
    EXPECT_EQ (omega.getCurrentValue(), omegaBefore);
    EXPECT_EQ (driveRamp.getCurrentValue(), driveBefore);

    set (ParamID::eqSwitch, 1.0f);
    set (ParamID::driveSwitch, 1.0f);
    runConstant (0.3f, 2000);
    EXPECT_FALSE (omega.isSmoothing());
    EXPECT_FALSE (driveRamp.isSmoothing());
}

TEST_F (Chain, oneNonFiniteInputSampleDoesNotSilenceThePlugInForGood)
{
    allStagesOn();

    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (bad);
        auto left = sine (512, 0.5f, 0.01f), right = sine (512, 0.5f, 0.01f);
        left[100] = bad;
        // The opposite sign and a different position make the two channels fail separately, at
        // different moments.
        right[200] = -bad;
        run (left, right);

        // The delay ring gives the bad sample back once more, 8 ms later; after that every unit
        // has to be clean again.
        auto outL = sine (4096, 0.5f, 0.01f), outR = sine (4096, 0.5f, 0.01f);
        run (outL, outR);

        float peak = 0.0f;

        // The first 2048 samples are skipped, well beyond the 353 of the delay at 44100 Hz, which
        // leaves time to recover. The peak is needed as well, because a plug-in stuck at silence
        // would also give finite samples.
        for (size_t i = 2048; i < outL.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (outL[i]) && std::isfinite (outR[i])) << i;
            peak = std::max (peak, std::abs (outL[i]));
        }

        EXPECT_GT (peak, 0.01f);
    }
}
