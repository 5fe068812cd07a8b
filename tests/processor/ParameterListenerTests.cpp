/*
 * Follows a parameter change from the listener, which raises change flags and publishes settings,
 * to the units that take them over with the next block or in prepareToPlay. The tests check which
 * flags each parameter raises, how raw values map to types, frequencies and gains, and what a
 * change of sample rate does to settings already built. Some write raw values or call
 * parameterChanged directly, to recreate orders of events that normally need a host or a second
 * thread. In most of them takePending has to come between a change and the look at a unit.
 */
#include "ChainTestSupport.h"

#include <map>
#include <set>
#include <string>

namespace
{
    using Listener = ChainFixture;
    using Flag = std::atomic<bool> QuillonAudioProcessor::*;

    // Member pointers let one table serve any processor, and the names make a failed comparison
    // readable. A flag missing here is neither checked nor cleared by the tests below.
    const std::map<std::string, Flag>& changeFlags()
    {
        using P = QuillonAudioProcessor;
        static const std::map<std::string, Flag> flags {
            { "eqBand1Changed", &P::eqBand1Changed }, { "eqBand2Changed", &P::eqBand2Changed },
            { "eqBand3Changed", &P::eqBand3Changed }, { "eqFreq1Changed", &P::eqFreq1Changed },
            { "eqQ1Changed", &P::eqQ1Changed }, { "eqLevel1Changed", &P::eqLevel1Changed },
            { "eqFreq2Changed", &P::eqFreq2Changed }, { "eqQ2Changed", &P::eqQ2Changed },
            { "eqLevel2Changed", &P::eqLevel2Changed }, { "eqFreq3Changed", &P::eqFreq3Changed },
            { "eqQ3Changed", &P::eqQ3Changed }, { "eqLevel3Changed", &P::eqLevel3Changed },
            { "driveTypeChanged", &P::driveTypeChanged }, { "driveAmountChanged", &P::driveAmountChanged },
            { "driveToneChanged", &P::driveToneChanged }, { "compTypeChanged", &P::compTypeChanged },
            { "compSwitchChanged", &P::compSwitchChanged }, { "compAmountChanged", &P::compAmountChanged },
            { "filterTypeChanged", &P::filterTypeChanged }, { "filterCutChanged", &P::filterCutChanged },
            { "filterResChanged", &P::filterResChanged }, { "separationAmountChanged", &P::separationAmountChanged },
            { "powerChanged", &P::powerChanged }, { "inputChanged", &P::inputChanged },
            { "outputChanged", &P::outputChanged }, { "mixChanged", &P::mixChanged },
        };
        return flags;
    }

    // Only reads the flags, so calling it does not use up a change.
    std::set<std::string> raisedFlags (QuillonAudioProcessor& p)
    {
        std::set<std::string> raised;

        for (const auto& [name, flag] : changeFlags())
            if ((p.*flag).load())
                raised.insert (name);

        return raised;
    }

    void clearFlags (QuillonAudioProcessor& p)
    {
        for (const auto& entry : changeFlags())
            (p.*(entry.second)).store (false);

        // These two are not in the table, because every parameter marks the preset and they are
        // checked on their own.
        p.presetModified = false;
        p.presetModifiedChanged = false;
    }
}

TEST_F (Listener, aNewProcessorRaisesEveryFlagButTwoAndHoldsTheDefaultSettings)
{
    // The fixture's processor has already been prepared, so the state straight after construction
    // needs one of its own.
    QuillonAudioProcessor fresh;

    auto expected = std::set<std::string>();
    for (const auto& entry : changeFlags())
        expected.insert (entry.first);
    // The expectation starts from the full table, so a flag added there counts as raised at
    // construction unless it is removed here.
    expected.erase ("compAmountChanged");
    expected.erase ("separationAmountChanged");

    EXPECT_EQ (raisedFlags (fresh), expected);
    // The two marks are independent: a new processor announces a change of the modified state
    // although that state is false.
    EXPECT_FALSE (fresh.presetModified.load());
    EXPECT_TRUE (fresh.presetModifiedChanged.load());

    for (size_t ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch);
        const auto& b1 = fresh.eqBand1[ch].getSettings();
        EXPECT_EQ (b1.type, 2);
        // The decimals are rounded, hence the tolerance; values that sit exactly on a range's
        // middle or are constants are compared more tightly.
        EXPECT_NEAR (b1.frequency, 1345.97f, 0.01f);
        EXPECT_FLOAT_EQ (b1.q, 0.5f);
        EXPECT_FLOAT_EQ (b1.gainDb, 0.0f);

        const auto& b2 = fresh.eqBand2[ch].getSettings();
        EXPECT_EQ (b2.type, 0);
        EXPECT_FLOAT_EQ (b2.frequency, 8000.0f);
        EXPECT_FLOAT_EQ (b2.q, 4.0f);
        EXPECT_FLOAT_EQ (b2.gainDb, 0.0f);

        const auto& b3 = fresh.eqBand3[ch].getSettings();
        EXPECT_EQ (b3.type, 1);
        EXPECT_NEAR (b3.frequency, 21043.17f, 0.01f);
        EXPECT_FLOAT_EQ (b3.q, 0.5f);

        EXPECT_EQ (fresh.drive[ch].getSettings().type, 0);
        EXPECT_NEAR (fresh.drive[ch].getSettings().amount, 0.0967742f, 1.0e-6f);

        const auto& tone = fresh.toneFilter[ch].getSettings();
        EXPECT_EQ (tone.type, 1);
        EXPECT_NEAR (tone.frequency, 17912.09f, 0.01f);
        EXPECT_FLOAT_EQ (tone.q, 1.0f);
        // Comes from the tone mapping: -12 * (1 - 0.670588) = -3.95294 dB.
        EXPECT_NEAR (tone.gainDb, -3.95294f, 1.0e-5f);

        const auto& pass = fresh.passFilter[ch].getSettings();
        EXPECT_EQ (pass.type, 3);
        EXPECT_FLOAT_EQ (pass.frequency, 4000.0f);
        EXPECT_NEAR (pass.q, 1.06627f, 1.0e-5f);
        EXPECT_FLOAT_EQ (pass.gainDb, 0.0f);
    }

    const auto& comp = fresh.compressor.getSettings();
    EXPECT_FLOAT_EQ (comp.ratioSetting, 0.2f);               // type 0, "Soft"
    EXPECT_FLOAT_EQ (comp.curveAmount, 0.7f * 0.2f);

    EXPECT_FLOAT_EQ (fresh.inputGain.getTargetValue(), 1.0f);
    EXPECT_FLOAT_EQ (fresh.outputGain.getTargetValue(), 1.0f);
    EXPECT_FLOAT_EQ (fresh.mixAmount.getTargetValue(), 1.0f);
    // Mid and side both at 1 hand the stereo signal on unchanged, apart from rounding.
    EXPECT_FLOAT_EQ (fresh.midGain.getTargetValue(), 1.0f);
    EXPECT_FLOAT_EQ (fresh.sideGain.getTargetValue(), 1.0f);
}

TEST_F (Listener, eachParameterRaisesItsOwnChangeFlagsAndMarksThePresetModified)
{
    // An empty set means that the parameter raises none of the listed flags, yet it must still
    // mark the preset. The EQ values raise two: one for their band and one of their own.
    const std::map<std::string, std::set<std::string>> expected {
        { "EQ_Switch", {} },
        { "EQ_Freq1", { "eqBand1Changed", "eqFreq1Changed" } },
        { "EQ_Q1", { "eqBand1Changed", "eqQ1Changed" } },
        { "EQ_Level1", { "eqBand1Changed", "eqLevel1Changed" } },
        { "EQ_Freq2", { "eqBand2Changed", "eqFreq2Changed" } },
        { "EQ_Q2", { "eqBand2Changed", "eqQ2Changed" } },
        { "EQ_Level2", { "eqBand2Changed", "eqLevel2Changed" } },
        { "EQ_Freq3", { "eqBand3Changed", "eqFreq3Changed" } },
        { "EQ_Q3", { "eqBand3Changed", "eqQ3Changed" } },
        { "EQ_Level3", { "eqBand3Changed", "eqLevel3Changed" } },
        { "Drive_Switch", {} },
        { "Drive_Type", { "driveTypeChanged" } },
        { "Drive_Amount", { "driveAmountChanged" } },
        { "Drive_Tone", { "driveToneChanged" } },
        { "Filter_Switch", {} },
        { "Filter_Type", { "filterTypeChanged" } },
        { "Filter_Cut", { "filterCutChanged" } },
        { "Filter_Res", { "filterResChanged" } },
        { "Comp_Switch", { "compSwitchChanged" } },
        { "Comp_Amount", { "compAmountChanged" } },
        { "Comp_Type", { "compTypeChanged" } },
        { "Separation_Switch", {} },
        { "Separation_Double", {} },
        { "Separation_Amount", { "separationAmountChanged" } },
        { "Input", { "inputChanged" } },
        { "Output", { "outputChanged" } },
        { "Limit_Switch", {} },
        { "Mix", { "mixChanged" } },
        { "Power", { "powerChanged" } },
    };

    // Together with the lookup by at, which throws for an unknown id, this ties the table to the
    // parameter list: a new parameter fails here until it gets an entry.
    ASSERT_EQ (expected.size(), (size_t) ParamID::count);

    for (auto* id : ParamID::hostOrder)
    {
        SCOPED_TRACE (id);
        // Needed on every pass, or the flags of the parameters before would still be up and spoil
        // the exact comparison.
        clearFlags (processor);
        // Crossing the middle makes sure that the value really changes and that switches toggle,
        // whatever the default is: 0.5 goes to 0.75, and 1.0 to 0.25.
        set (id, get (id) > 0.5f ? 0.25f : 0.75f);

        EXPECT_EQ (raisedFlags (processor), expected.at (id));
        EXPECT_TRUE (processor.presetModified.load());
        EXPECT_TRUE (processor.presetModifiedChanged.load());
    }
}

TEST_F (Listener, aBandChangeRetunesBothChannelsFromAllThreeCurrentValues)
{
    // The raw values move without notification, as when the host restores several at once:
    // the next notified change must pick all of them up.
    processor.parameters.getRawParameterValue (ParamID::eqFreq2)->store (0.3f);
    processor.parameters.getRawParameterValue (ParamID::eqLevel2)->store (0.8f);
    // Calls the listener by hand for Q only. Q itself stays at the middle of its range, hence the
    // 4.0 expected below, while frequency and level can only come from the values stored silently.
    processor.parameterChanged (ParamID::eqQ2, 0.5f);
    takePending();

    const auto expected = expectedBiquad (0, mapWithMidpoint (400, 8000, 40000, 0.3f), 4.0f,
                                          mapWithMidpoint (-36, 0, 12, 0.8f), (float) rate);
    expectSameBiquadSettings (processor.eqBand2[0].getSettings(), expected);
    expectSameBiquadSettings (processor.eqBand2[1].getSettings(), expected);
}

TEST_F (Listener, typeValuesRoundToTheirCurveAndFilterResponse)
{
    // The value is doubled and rounded, with halves going to the even number: 0.25 becomes 0.5 and
    // gives 0, 0.26 becomes 0.52 and gives 1, 0.75 becomes 1.5 and gives 2.
    const std::pair<float, int> driveCases[] = { { 0.0f, 0 }, { 0.25f, 0 }, { 0.26f, 1 }, { 0.5f, 1 },
                                                 { 0.75f, 2 }, { 1.0f, 2 } };

    for (const auto& [value, type] : driveCases)
    {
        set (ParamID::driveType, value);
        takePending();
        EXPECT_EQ (processor.drive[0].getSettings().type, type) << value;
        EXPECT_EQ (processor.drive[1].getSettings().type, type) << value;
    }

    // The rounded value is added to 3, so the tie at 0.5 goes down to type 3 and 0.51 is the first
    // case that gives 4.
    const std::pair<float, int> filterCases[] = { { 0.0f, 3 }, { 0.5f, 3 }, { 0.51f, 4 }, { 1.0f, 4 } };

    for (const auto& [value, type] : filterCases)
    {
        set (ParamID::filterType, value);
        takePending();
        EXPECT_EQ (processor.passFilter[0].getSettings().type, type) << value;
        EXPECT_EQ (processor.passFilter[1].getSettings().type, type) << value;
    }
}

TEST_F (Listener, compressorIgnoresTypeSlotsSixToNineteenUntilARealTypeReturns)
{
    // Both read the unit afresh on each call, so they show what the latest hand-over left there.
    auto ratio = [this] { return processor.compressor.getSettings().ratioSetting; };
    auto curve = [this] { return processor.compressor.getSettings().curveAmount; };

    set (ParamID::compType, 1.0f / 19.0f);          // "Medium"
    set (ParamID::compAmount, 0.4f);
    takePending();
    // Fatal on failure, since the checks after the next change compare against exactly these
    // values.
    ASSERT_FLOAT_EQ (ratio(), 0.5f);
    ASSERT_FLOAT_EQ (curve(), 0.8f * 0.4f);

    // 19 * 0.3 = 5.7 rounds to 6, the first slot past the real types.
    set (ParamID::compType, 0.3f);                  // index 6
    set (ParamID::compAmount, 0.9f);
    takePending();
    EXPECT_FLOAT_EQ (ratio(), 0.5f);
    EXPECT_FLOAT_EQ (curve(), 0.8f * 0.4f) << "the amount must wait for a real type";
    // The flag has to survive the block that could not use it, so that the amount is not
    // forgotten.
    EXPECT_TRUE (processor.compAmountChanged.load());

    set (ParamID::compType, 2.0f / 19.0f);          // "Heavy", with the amount set meanwhile
    takePending();
    EXPECT_FLOAT_EQ (ratio(), 0.9f);
    EXPECT_FLOAT_EQ (curve(), 0.8f * 0.9f);
}

TEST_F (Listener, separationAmountSetsMidAndSideTargets)
{
    // At 0 only mid is left, so both channels become equal; at 1 only side is left, so they become
    // opposites. The middle keeps both whole.
    const struct { float value, mid, side; } cases[] = { { 0.0f, 1.0f, 0.0f }, { 0.25f, 1.0f, 0.5f },
                                                         { 0.5f, 1.0f, 1.0f }, { 1.0f, 0.0f, 1.0f } };

    for (const auto& c : cases)
    {
        set (ParamID::separationAmount, c.value);
        takePending();
        EXPECT_FLOAT_EQ (processor.midGain.getTargetValue(), c.mid) << c.value;
        EXPECT_FLOAT_EQ (processor.sideGain.getTargetValue(), c.side) << c.value;
    }
}

TEST_F (Listener, gainParametersSetTheirRampTargets)
{
    // The ramp is a member pointer, so one loop covers all three. Mix reaches its ramp as it is,
    // while the gains go through their range.
    const struct { const char* id; float value, target; juce::SmoothedValue<float> QuillonAudioProcessor::* ramp; } cases[] = {
        { ParamID::input, 0.0f, 0.0f, &QuillonAudioProcessor::inputGain },
        { ParamID::input, 1.0f, 3.16228f, &QuillonAudioProcessor::inputGain },
        { ParamID::output, 0.0f, 0.0f, &QuillonAudioProcessor::outputGain },
        { ParamID::output, 1.0f, 3.16228f, &QuillonAudioProcessor::outputGain },
        { ParamID::mix, 0.3f, 0.3f, &QuillonAudioProcessor::mixAmount },
    };

    for (const auto& c : cases)
    {
        set (c.id, c.value);
        takePending();
        EXPECT_FLOAT_EQ ((processor.*(c.ramp)).getTargetValue(), c.target) << c.id << " " << c.value;
    }
}

TEST_F (Listener, everySeparationDoubleChangeEmptiesTheDelayLineButKeepsItsPosition)
{
    // Switching on and switching off both have to clear the line.
    for (float value : { 1.0f, 0.0f })
    {
        SCOPED_TRACE (value);
        // Refilled on each pass, because the pass before has just emptied it. The index is set to
        // something other than 0 so that a reset to the start would show.
        std::fill (processor.delayBuffer.begin(), processor.delayBuffer.end(), 0.5f);
        processor.delayWriteIndex = 100;

        set (ParamID::separationDouble, value);
        takePending();

        EXPECT_TRUE (std::all_of (processor.delayBuffer.begin(), processor.delayBuffer.end(),
                                  [] (float s) { return s == 0.0f; }));
        EXPECT_EQ (processor.delayWriteIndex, 100);
    }
}

TEST_F (Listener, changesMadeWhileStoppedAreInPlaceWithoutAFadeAfterPreparing)
{
    set (ParamID::eqFreq1, 0.8f);
    set (ParamID::filterCut, 0.2f);
    // 4 / 19 selects slot 4, a real type, so the compressor is part of the comparison below as
    // well.
    set (ParamID::compType, 4.0f / 19.0f);
    set (ParamID::input, 0.9f);
    processor.prepareToPlay (96000.0, 256);

    // Checked before any block has run: prepareToPlay itself must bring the waiting changes into
    // the units, at the new rate.
    expectUnitsFollowTheParameters (processor, 96000.0f);
    // A ramp still smoothing here would be heard as a glide from the old value when playback
    // starts.
    EXPECT_FALSE (processor.eqBand1[0].getOmegaRamp().isSmoothing());
    EXPECT_FALSE (processor.passFilter[1].getOmegaRamp().isSmoothing());
    EXPECT_FALSE (processor.inputGain.isSmoothing());

    // What preparing leaves pending matches what the units hold: the first block starts no glide.
    takePending();
    expectUnitsFollowTheParameters (processor, 96000.0f);
    EXPECT_FALSE (processor.eqBand1[0].getOmegaRamp().isSmoothing());
    EXPECT_FALSE (processor.toneFilter[0].getQRamp().isSmoothing());
}

// A listener preempted on another thread while the host prepares for a new rate: it read the rate
// of before, and it offers its set after the sets that preparing published for the new rate.
TEST_F (Listener, aSetBuiltForTheRateOfBeforePreparingIsAppliedAtTheNewRate)
{
    const float oldRate = (float) rate;
    processor.prepareToPlay (96000.0, 256);

    // One parameter for each unit whose settings depend on the rate: the three bands, the tone
    // filter, the pass filter and the compressor.
    for (auto* id : { ParamID::eqFreq1, ParamID::eqQ2, ParamID::eqLevel3, ParamID::driveTone,
                      ParamID::filterCut, ParamID::compAmount })
    {
        SCOPED_TRACE (id);
        // Stored without notification, because set would also publish settings built at the new
        // rate before the late ones.
        processor.parameters.getRawParameterValue (id)->store (0.8f);

        // Exactly what the listener builds while it still reads the rate of before.
        processor.settingsSampleRate = oldRate;
        processor.parameterChanged (id, 0.8f);
        // Back to the prepared rate, so that only the call above sees the old one.
        processor.settingsSampleRate = 96000.0f;
    }

    takePending();
    // The frequency targets and the compressor's times depend on the rate, so a set taken over as
    // it was built would fail here even with the right parameter values.
    expectUnitsFollowTheParameters (processor, 96000.0f);
}

// The compressor's build calls for no change while "Comp_Type" selects none of its types, so the
// set of a listener that was preempted before preparing is the newest one offered, and the one
// that holds the amount it reacted to.
TEST_F (Listener, aCompressorChangeHeldUpAcrossPreparingKeepsItsAmountAndTakesTheNewRate)
{
    set (ParamID::compType, 2.0f / 19.0f);
    processor.parameters.getRawParameterValue (ParamID::compAmount)->store (0.8f);

    // The callback fills a set that is offered only when it returns. Whatever happens inside
    // therefore falls between building and offering, which recreates a preempted listener on a
    // single thread.
    processor.compressorPending.publish ([&] (CompressorUnit::Settings& s)
    {
        s.setSampleRate ((float) rate);
        s.setTypeAndAmount (0.8f, 2);

        // Meanwhile: a type that selects none, then the host prepares for a new rate.
        set (ParamID::compType, 7.0f / 19.0f);
        processor.prepareToPlay (96000.0, 256);
        return true;
    });

    // The type parameter still points at slot 7 during this hand-over, and the set must be applied
    // all the same.
    takePending();

    CompressorUnit::Settings expected;
    expected.setSampleRate (96000.0f);
    expected.setTypeAndAmount (0.8f, 2);
    const auto& actual = processor.compressor.getSettings();

    // Compared exactly, without the few units of rounding that EXPECT_FLOAT_EQ allows: a set moved
    // to the new rate must equal one built for that rate from the start.
    EXPECT_EQ (actual.sampleRate, 96000.0f);
    EXPECT_EQ (actual.meterDecay, expected.meterDecay);
    EXPECT_EQ (actual.curveAmount, expected.curveAmount);
    EXPECT_EQ (actual.attackTarget, expected.attackTarget);
    EXPECT_EQ (actual.releaseTarget, expected.releaseTarget);
    EXPECT_EQ (actual.holdTarget, expected.holdTarget);
    EXPECT_EQ (actual.threshold, expected.threshold);   // the curve the gain table follows
    EXPECT_EQ (actual.kneeShape, expected.kneeShape);
    EXPECT_EQ (actual.slope, expected.slope);
    // The settings could be right while the running ramp still aims at the old rate's value, so
    // the ramp's own target is checked too.
    EXPECT_EQ (processor.compressor.getAttackRamp().getTargetValue(), expected.attackTarget);
}
