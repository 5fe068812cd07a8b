/*
 * Gives the chain tests a prepared processor and a way to work out, from the current parameter
 * values, what its units should hold. Parameter changes only publish settings; a processBlock call
 * or prepareToPlay brings them into the units, so tests set values, call takePending or run audio,
 * and then compare. The expectations are built with the units' own Settings classes, which means
 * they check the mapped values and the hand-over rather than the formulas inside those setters.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/PluginProcessor.h"
#include "support/TemporaryHome.h"

// A prepared processor with helpers to set parameters the way the editor and hosts do and to run
// signals through processBlock.
class ChainFixture : public testing::Test
{
protected:
    static constexpr double rate = 44100.0;

    ChainFixture()
    {
        processor.prepareToPlay (rate, 512);
    }

    // Takes the normalised value from 0 to 1 and notifies the listener, unlike a store to the raw
    // value. The units still hold their earlier settings when this returns.
    void set (const char* id, float value)
    {
        processor.parameters.getParameter (id)->setValueNotifyingHost (value);
    }

    float get (const char* id) const
    {
        return processor.parameters.getRawParameterValue (id)->load();
    }

    // Every switch off except Power, so single stages can be tested alone.
    void allStagesOff()
    {
        // The settings behind the switches stay as they are, so a stage switched on again uses its
        // current parameters.
        for (auto* id : { ParamID::eqSwitch, ParamID::driveSwitch, ParamID::filterSwitch, ParamID::compSwitch,
                          ParamID::separationSwitch, ParamID::separationDouble, ParamID::limitSwitch })
            set (id, 0.0f);
    }

    void allStagesOn()
    {
        for (auto* id : { ParamID::eqSwitch, ParamID::driveSwitch, ParamID::filterSwitch, ParamID::compSwitch,
                          ParamID::separationSwitch, ParamID::separationDouble, ParamID::limitSwitch })
            set (id, 1.0f);
    }

    // Settings handed over by the listener reach the units with the next block, even an empty one.
    void takePending()
    {
        // No frames means that no audio passes, so a test can look at the units before any signal
        // has gone through them.
        juce::AudioBuffer<float> empty (2, 0);
        processor.processBlock (empty, midi);
    }

    // Runs left/right through processBlock in blocks of blockSize and returns the result.
    std::vector<float> run (std::vector<float>& left, std::vector<float>& right, int blockSize = 512)
    {
        // Works in place: 1000 samples in blocks of 512 run as 512 and 488. Both vectors need the
        // same length, as only left's is looked at, and blockSize must be above 0 or the loop
        // would not advance. The result is a copy of left; the right channel is found in the
        // caller's vector.
        for (size_t start = 0; start < left.size(); start += (size_t) blockSize)
        {
            const auto n = (int) std::min ((size_t) blockSize, left.size() - start);
            float* channels[] = { left.data() + start, right.data() + start };
            juce::AudioBuffer<float> buffer (channels, 2, n);
            processor.processBlock (buffer, midi);
        }

        return left;
    }

    // numSamples of a constant on both channels, processed; returns both channels.
    std::pair<std::vector<float>, std::vector<float>> runConstant (float value, int numSamples, int blockSize = 512)
    {
        std::vector<float> left ((size_t) numSamples, value), right ((size_t) numSamples, value);
        run (left, right, blockSize);
        return { left, right };
    }

    // Comes before the processor so that it is in place during the processor's construction and is
    // removed after it.
    TemporaryHome home;
    QuillonAudioProcessor processor;
    juce::MidiBuffer midi;
};

// The settings a group's units must hold for the given parameter values, built the way the
// engine's mappings define them.
inline BiquadUnit::Settings expectedBiquad (int type, float frequency, float q, float gainDb, float sampleRate)
{
    BiquadUnit::Settings s;
    s.setSampleRate (sampleRate);
    s.setType (type);
    s.setParams (frequency, q, gainDb);
    return s;
}

inline void expectSameBiquadSettings (const BiquadUnit::Settings& actual, const BiquadUnit::Settings& expected)
{
    EXPECT_EQ (actual.type, expected.type);
    EXPECT_FLOAT_EQ (actual.frequency, expected.frequency);
    EXPECT_FLOAT_EQ (actual.q, expected.q);
    EXPECT_FLOAT_EQ (actual.gainDb, expected.gainDb);
    EXPECT_FLOAT_EQ (actual.sampleRate, expected.sampleRate);
    EXPECT_FLOAT_EQ (actual.omegaTarget, expected.omegaTarget);
    EXPECT_FLOAT_EQ (actual.qTarget, expected.qTarget);

    // Gain targets are compared for types 0 to 2, which the bands and the tone filter use. The
    // pass filter's types 3 and 4 skip this, though their gainDb is still checked above.
    if (expected.type <= 2)
    {
        EXPECT_FLOAT_EQ (actual.gainTarget, expected.gainTarget);
    }
}

// Checks that every unit and ramp target holds what the current parameter values call for
// (the compressor only when "Comp_Type" selects one of its six types).
inline void expectUnitsFollowTheParameters (QuillonAudioProcessor& p, float sampleRate)
{
    // Both read the values at the moment of the call, so this function must run after the last
    // change was taken over. In f, a, m and c are the low end, middle and high end of a range, and
    // x is the position in it.
    auto v = [&p] (const char* id) { return p.parameters.getRawParameterValue (id)->load(); };
    auto f = [] (float a, float m, float c, float x) { return mapWithMidpoint (a, m, c, x); };

    // The types do not follow the band order: bands 1, 2 and 3 hold types 2, 0 and 1.
    const BiquadUnit::Settings bands[] = {
        expectedBiquad (2, f (100, 4000, 24000, v (ParamID::eqFreq1)), f (0.1f, 0.5f, 1.0f, v (ParamID::eqQ1)),
                        f (-36, 0, 12, v (ParamID::eqLevel1)), sampleRate),
        expectedBiquad (0, f (400, 8000, 40000, v (ParamID::eqFreq2)), f (0.1f, 4.0f, 8.0f, v (ParamID::eqQ2)),
                        f (-36, 0, 12, v (ParamID::eqLevel2)), sampleRate),
        expectedBiquad (1, f (100, 10000, 40000, v (ParamID::eqFreq3)), f (0.1f, 0.5f, 1.0f, v (ParamID::eqQ3)),
                        f (-36, 0, 12, v (ParamID::eqLevel3)), sampleRate),
    };

    const float tone = v (ParamID::driveTone);
    // One parameter moves both frequency and gain. The gain runs from -12 dB at tone 0 to -12 * (1
    // - 0.95) = -0.6 dB at tone 1, so it never quite reaches 0 dB.
    const auto toneSettings = expectedBiquad (1, f (1000, 10000, 20000, tone), 1.0f,
                                              -12.0f * (1.0f - f (0.0f, 0.2f, 0.95f, tone)), sampleRate);
    const auto passSettings = expectedBiquad (juce::roundToInt (v (ParamID::filterType)) + 3,
                                              f (80, 4000, 60000, v (ParamID::filterCut)),
                                              f (0.8f, 2.5f, 6.0f, v (ParamID::filterRes)), 0.0f, sampleRate);

    for (size_t ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch == 0 ? "left" : "right");
        expectSameBiquadSettings (p.eqBand1[ch].getSettings(), bands[0]);
        expectSameBiquadSettings (p.eqBand2[ch].getSettings(), bands[1]);
        expectSameBiquadSettings (p.eqBand3[ch].getSettings(), bands[2]);
        expectSameBiquadSettings (p.toneFilter[ch].getSettings(), toneSettings);
        expectSameBiquadSettings (p.passFilter[ch].getSettings(), passSettings);

        const float driveType = v (ParamID::driveType);
        // Doubling spreads 0 to 1 over the three types: 0.5 gives 1, and 1.0 gives 2.
        EXPECT_EQ (p.drive[ch].getSettings().type, juce::roundToInt (driveType + driveType));
        EXPECT_FLOAT_EQ (p.drive[ch].getSettings().amount, f (0.0f, 0.3f, 1.0f, v (ParamID::driveAmount)));
    }

    const int compIndex = juce::roundToInt (19.0f * v (ParamID::compType));

    // Any other slot leaves the unit with the settings it had before, which cannot be worked out
    // from the current parameters.
    if (compIndex <= 5)
    {
        CompressorUnit::Settings expected;
        expected.setSampleRate (sampleRate);
        expected.setTypeAndAmount (v (ParamID::compAmount), compIndex);
        const auto& actual = p.compressor.getSettings();
        EXPECT_FLOAT_EQ (actual.sampleRate, sampleRate);
        EXPECT_FLOAT_EQ (actual.curveAmount, expected.curveAmount);
        EXPECT_FLOAT_EQ (actual.ratioSetting, expected.ratioSetting);
        EXPECT_FLOAT_EQ (actual.attackTarget, expected.attackTarget);
        EXPECT_FLOAT_EQ (actual.releaseTarget, expected.releaseTarget);
        // Matching settings do not prove that the gains were rebuilt from them, so two positions
        // are compared as well.
        EXPECT_FLOAT_EQ (p.compressor.getGain (1024), expected.gainAt (1024));
        EXPECT_FLOAT_EQ (p.compressor.getGain (2047), expected.gainAt (2047));
    }

    const float separation = v (ParamID::separationAmount);
    // Each side of the middle lowers one gain and leaves the other at 1: an amount of 0.25 gives
    // mid 2 * min (0.75, 0.5) = 1 and side 2 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ (p.midGain.getTargetValue(), 2.0f * std::min (1.0f - separation, 0.5f));
    EXPECT_FLOAT_EQ (p.sideGain.getTargetValue(), 2.0f * std::min (separation, 0.5f));
    // Targets are compared, not current values, because a ramp may still be on its way.
    EXPECT_FLOAT_EQ (p.inputGain.getTargetValue(), f (0.0f, 1.0f, 3.16228f, v (ParamID::input)));
    EXPECT_FLOAT_EQ (p.outputGain.getTargetValue(), f (0.0f, 1.0f, 3.16228f, v (ParamID::output)));
    EXPECT_FLOAT_EQ (p.mixAmount.getTargetValue(), v (ParamID::mix));
}
