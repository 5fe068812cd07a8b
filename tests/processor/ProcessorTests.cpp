/*
 * Builds a fresh plugin processor in each test, drives it through the calls a host makes or
 * through its open fields, and compares the state that results. The preparation tests carry the
 * most detail: they call prepareToPlay with good and bad rates, then read back ramps, delay ring
 * and meter decay, using a snapshot helper where nothing may change. Construction touches the
 * disk, so the shared fixture supplies a temporary home first. The last tests follow an edit from
 * the parameter into the state tree and back through undo.
 */
#include "ChainTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace
{
    class Processor : public testing::Test
    {
    protected:
        // As a fixture member it is built before a test body constructs a processor and destroyed
        // after that processor is gone, so the folder stays valid for the processor's whole life.
        TemporaryHome home;
    };

    // One row of expected results for a sample rate. The three integers count samples, and
    // meterDecay is a plain factor.
    struct RateCase
    {
        double rate;
        int rampLength, delaySamples, ringLength;
        float meterDecay;
    };

    // The number of values a copy of the ramp gives on its way to a new target.
    int rampSteps (juce::SmoothedValue<float> ramp)
    {
        // The ramp is a copy, so the processor's own ramp is not disturbed. Adding 1 makes the
        // target differ from the present one; setting an equal target would start no ramp and the
        // count would be 0.
        ramp.setTargetValue (ramp.getTargetValue() + 1.0f);
        int steps = 0;

        for (; ramp.isSmoothing(); ++steps)
            ramp.getNextValue();

        return steps;
    }

    // Everything that preparation derives from the sample rate, in the processor and its units.
    auto rateDependentState (const QuillonAudioProcessor& p)
    {
        const auto& eq = p.eqBand1[0];
        const auto& comp = p.compressor;

        // make_tuple copies the values, so a snapshot stays as it was when the processor is
        // prepared again. Ramps enter as step counts because they can't be compared directly.
        // Comparison is exact, which suits a check that nothing was recomputed.
        return std::make_tuple (p.delaySamples, p.delayRingLength, p.meterDecay, p.settingsSampleRate.load(),
                                rampSteps (p.inputGain), rampSteps (p.midGain),
                                eq.getSettings().sampleRate, eq.getSettings().omegaTarget, rampSteps (eq.getOmegaRamp()),
                                p.passFilter[1].getSettings().sampleRate, rampSteps (p.drive[0].getDriveRamp()),
                                comp.getSettings().sampleRate, comp.getSettings().meterDecay,
                                comp.getSettings().attackTarget, rampSteps (comp.getAttackRamp()));
    }
}

TEST_F (Processor, answersTheHostsFixedQuestions)
{
    QuillonAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Kadro");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "-");
    // An index past the single program gets the same placeholder name as index 0.
    EXPECT_EQ (processor.getProgramName (7), "-");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);

    // With one fixed program, selecting another and renaming it must both leave the answers
    // unchanged.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "-");
}

TEST_F (Processor, acceptsOnlyStereoInAndStereoOut)
{
    QuillonAudioProcessor processor;

    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();
    const auto surround = juce::AudioChannelSet::create5point1();

    auto layout = [] (juce::AudioChannelSet in, juce::AudioChannelSet out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (stereo, stereo)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (mono, mono)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (mono, stereo)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (stereo, surround)));
    // Unlike the checks above, this call tries to apply the layout, so the channel count
    // afterwards shows that a refusal leaves the stereo buses in place.
    EXPECT_FALSE (processor.setBusesLayout (layout (mono, mono)));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
}

TEST_F (Processor, startsWithTheDefaultPresetStateAndNoUndoHistory)
{
    QuillonAudioProcessor processor;

    EXPECT_EQ (processor.presetName, "Default");
    EXPECT_EQ (processor.presetFolderIndex, 49);
    EXPECT_EQ (processor.presetIndex, -1);
    EXPECT_FALSE (processor.presetModified.load());
    EXPECT_TRUE (processor.presetModifiedChanged.load());
    EXPECT_EQ (processor.selectedBand, 0);
    EXPECT_EQ (processor.compTypeScale, 20);
    EXPECT_EQ (processor.uiScale, 1);
    EXPECT_EQ (processor.productName, "Kadro");
    EXPECT_EQ (processor.companyName, "Velmora");
    EXPECT_EQ (processor.versionText, "Version 1.0.2 build 16");
    // Setting up the parameters must leave no undo step, or the user's first undo would roll back
    // construction instead of an edit.
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_FALSE (processor.undoManager.canRedo());
    EXPECT_EQ (processor.parameters.state.getType().toString(), "KadroParameterTree");
}

TEST_F (Processor, createsThePresetsFolderInsideTheUsersDataFolder)
{
    const auto presets = home.getDataFolder().getChildFile ("Presets");
    // Without this check, a folder left from earlier would make the test pass even if the
    // constructor created nothing.
    ASSERT_FALSE (presets.exists());

    {
        QuillonAudioProcessor processor;
        EXPECT_TRUE (presets.isDirectory());
        EXPECT_EQ (processor.presetsFolder, presets.getFullPathName());
    }

    // A folder that exists already is left as it is.
    const auto keep = presets.getChildFile ("Keep.txt");
    ASSERT_TRUE (keep.replaceWithText ("x"));
    QuillonAudioProcessor second;
    EXPECT_TRUE (keep.existsAsFile());
    // A count of 1 shows that the second construction neither removed the marker file nor added
    // anything beside it.
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (Processor, preparesRampsDelayAndMetersForTheSampleRate)
{
    // The delay is 8 ms rounded to the nearest sample and the ring is twice that: 44100 * 0.008 =
    // 352.8 gives 353 and 706. The ramp is one step short of a hundredth of the rate, as in 48000
    // / 100 - 1 = 479. The decay factor, applied once per sample, halves a value in a fifth of a
    // second: 48000 / 5 = 9600 samples.
    const RateCase cases[] = {
        { 44100.0,   440,  353,  706, 0.99992144f },
        { 48000.0,   479,  384,  768, std::pow (0.5f, 1.0f / 9600.0f) },
        { 88200.0,   881,  706, 1412, std::pow (0.5f, 1.0f / 17640.0f) },
        { 96000.0,   959,  768, 1536, std::pow (0.5f, 1.0f / 19200.0f) },
        { 192000.0, 1919, 1536, 3072, std::pow (0.5f, 1.0f / 38400.0f) },
        { 384000.0, 3839, 3072, 6144, std::pow (0.5f, 1.0f / 76800.0f) },
    };

    // One processor goes through all the rates, so each later row also shows that preparing again
    // replaces the values of the previous rate.
    QuillonAudioProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        processor.prepareToPlay (c.rate, 512);

        EXPECT_EQ (processor.delaySamples, c.delaySamples);
        EXPECT_EQ (processor.delayRingLength, c.ringLength);
        EXPECT_FLOAT_EQ (processor.meterDecay, c.meterDecay);

        // A ramp of n steps reaches a new target after exactly n values.
        EXPECT_EQ (rampSteps (processor.inputGain), c.rampLength);
    }
}

TEST_F (Processor, aRateThatIsNotFiniteAndPositiveLeavesEverythingAsTheLastValidPreparation)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();

    // 0: never prepared, so the constructor's 44.1 kHz defaults are what must stay.
    for (double validRate : { 0.0, 96000.0 })
    {
        for (double rate : { std::numeric_limits<double>::quiet_NaN(), infinity, -infinity, 0.0, -48000.0 })
        {
            SCOPED_TRACE (juce::String (validRate) + " Hz, then " + juce::String (rate));
            // A new processor for each pair keeps a bad rate that was wrongly accepted from
            // affecting the next case.
            QuillonAudioProcessor processor;

            if (validRate > 0.0)
                processor.prepareToPlay (validRate, 512);

            // Taken after the valid preparation and before the bad one, so any field the bad rate
            // reaches shows up as a difference.
            const auto prepared = rateDependentState (processor);
            processor.prepareToPlay (rate, 512);
            EXPECT_EQ (rateDependentState (processor), prepared);

            // The chain still runs at the valid rate: every stage on, a change of every
            // rate-dependent group, then a block of sound.
            for (auto* id : { ParamID::eqSwitch, ParamID::driveSwitch, ParamID::filterSwitch, ParamID::compSwitch,
                              ParamID::separationSwitch, ParamID::separationDouble, ParamID::limitSwitch,
                              ParamID::eqFreq1, ParamID::driveTone, ParamID::filterCut, ParamID::compAmount })
                processor.parameters.getParameter (id)->setValueNotifyingHost (0.7f);

            // 1024 samples is twice the announced block size and outlasts the input gain's
            // 959-step ramp at 96 kHz.
            juce::AudioBuffer<float> buffer (2, 1024);

            // The second channel runs 7 samples ahead, a phase of 0.35 radians, so the two
            // channels differ and the stereo stages get a real side signal.
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (i + 7 * ch)));

            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
            {
                const auto* samples = buffer.getReadPointer (ch);
                EXPECT_TRUE (std::all_of (samples, samples + buffer.getNumSamples(),
                                          [] (float x) { return std::isfinite (x); })) << "channel " << ch;
            }

            // The block above has taken the parameter changes, so the units must now match them at
            // the last valid rate, or at 44.1 kHz if there was none.
            expectUnitsFollowTheParameters (processor, validRate > 0.0 ? (float) validRate : 44100.0f);
        }
    }
}

TEST_F (Processor, keepsTheDelayRingWithinItsStorageAtAnyRate)
{
    QuillonAudioProcessor processor;
    // By the 8 ms rule this rate asks for a delay of 6144 samples and a ring of 12288.
    processor.prepareToPlay (768000.0, 512);
    EXPECT_LE (processor.delayRingLength, QuillonAudioProcessor::maxDelayRingLength);
    // If the ring is limited by its storage, the delay has to shrink with it, because the ring
    // must stay exactly two delays long.
    EXPECT_EQ (processor.delayRingLength, 2 * processor.delaySamples);
}

TEST_F (Processor, preparingAgainKeepsTheDelayRingAndItsPosition)
{
    QuillonAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    // Both positions lie inside the old ring of 706 samples and the new one of 768, so they remain
    // valid after the change of rate.
    processor.delayBuffer[10] = 0.25f;
    processor.delayWriteIndex = 123;

    processor.prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor.delayBuffer[10], 0.25f);
    EXPECT_EQ (processor.delayWriteIndex, 123);
    // Shows that the second preparation did take effect, so the kept contents are not simply the
    // result of a call that did nothing.
    EXPECT_EQ (processor.delaySamples, 384);
}

TEST_F (Processor, preparingJumpsEveryRampToItsTarget)
{
    QuillonAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    processor.outputGain.setTargetValue (2.0f);
    // The ramp must be under way here, otherwise the check after preparing would hold without any
    // jump.
    ASSERT_TRUE (processor.outputGain.isSmoothing());

    processor.prepareToPlay (48000.0, 512);
    EXPECT_FALSE (processor.outputGain.isSmoothing());
    // The ramp has to land on the pending target, not fall back to the gain it was leaving.
    EXPECT_EQ (processor.outputGain.getCurrentValue(), 2.0f);
}

TEST_F (Processor, firstEditOfAParameterCanBeUndone)
{
    QuillonAudioProcessor processor;
    auto* mix = processor.parameters.getParameter (ParamID::mix);

    // Starts a separate undo step, so the edit is not merged with changes recorded earlier.
    processor.undoManager.beginNewTransaction();
    mix->setValueNotifyingHost (0.25f);

    // The tree takes parameter values (and records the undo step) on JUCE's timer or in copyState.
    processor.parameters.copyState();

    ASSERT_TRUE (processor.undoManager.canUndo());
    processor.undoManager.undo();
    // Undo acts on the tree, which passes the restored value on to the parameter; reading the raw
    // value checks that whole path.
    EXPECT_EQ (processor.parameters.getRawParameterValue (ParamID::mix)->load(), 1.0f);
}

TEST_F (Processor, editAfterLoadingAPresetThatLacksParametersCanBeUndone)
{
    QuillonAudioProcessor processor;
    const auto preset = home.getFolder().getChildFile ("Partial.txt");
    // The preset names one parameter and leaves out mix, the one edited below.
    ASSERT_TRUE (preset.replaceWithText ("<KadroParameterTree PresetName=\"Partial\"><PARAM id=\"Input\" value=\"0.3\"/></KadroParameterTree>"));
    processor.loadPresetFile (preset);
    // Stops here if the preset was not loaded, since the rest would then merely repeat the
    // previous test.
    ASSERT_EQ (processor.presetName, "Partial");

    processor.undoManager.beginNewTransaction();
    processor.parameters.getParameter (ParamID::mix)->setValueNotifyingHost (0.25f);
    processor.parameters.copyState();

    ASSERT_TRUE (processor.undoManager.canUndo());
    processor.undoManager.undo();
    // Mix is back at 1.0, the value it had after a load that never mentioned it.
    EXPECT_EQ (processor.parameters.getRawParameterValue (ParamID::mix)->load(), 1.0f);
}
