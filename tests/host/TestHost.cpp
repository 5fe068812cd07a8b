// kadro_test_host: loads a built VST 2.4 or VST3 binary from disk through JUCE's hosting classes,
// as a DAW does, and checks what a host sees of it. One mode per run; the exit code is the verdict.
//
//   kadro_test_host identity   <plug-in>      name, vendor, version, IDs, category, programs, MIDI, tail
//   kadro_test_host parameters <plug-in>      Kadro's parameters in host order with their defaults
//   kadro_test_host layouts    <plug-in>      stereo in and out accepted, other layouts refused
//   kadro_test_host process    <plug-in> [--set NAME=VALUE]... --expect unchanged|changed
//                                             audio through the plug-in compared with its input
//   kadro_test_host state      <plug-in>      a saved state restores into a new instance
//   kadro_test_host save-state <plug-in> <file>
//                                             the state of the state check, written to a file
//   kadro_test_host restore-state <plug-in> <file>
//                                             a save-state file, also from another build of the
//                                             plug-in (32/64-bit), restores every value and saves
//                                             again to the same bytes
//   kadro_test_host damaged-state <VST3 plug-in> [--from N] [--verbose]
//                                             damaged component states are refused with the state
//                                             kept, none takes the host down
//   kadro_test_host audio-heap <plug-in>      no heap call on the audio thread while the plug-in
//                                             processes, steady and automated (Linux)
//   kadro_test_host save-audio <plug-in> <file>
//                                             the output for a fixed signal and parameter history,
//                                             every stage on, as raw floats, for comparing the
//                                             32-bit and 64-bit builds' audio
//   kadro_test_host editor     <plug-in> [--expect-size WxH]
//                                             the editor opens on the desktop (at that size) and
//                                             closes while audio runs on another thread (needs an
//                                             X display)
//   kadro_test_host data-folder <plug-in>     the presets folder is in the user application-data folder
//   kadro_test_host load       <plug-in>      any stereo effect loads, lists parameters, processes
//   kadro_test_host invalid-values <plug-in>  NaN, infinite and out-of-range values from the host
//                                             leave the audio finite and every value in 0..1
//   kadro_test_host render     <plug-in> <file> [--set NAME=VALUE]...
//                                             the test signal through the plug-in, the output to a file
//   kadro_test_host compare-audio <file> <file> <tolerance>
//                                             two render files alike: bit for bit at tolerance 0,
//                                             otherwise each sample within tolerance

#include <juce_audio_processors/juce_audio_processors.h>

#include "HostSupport.h"
#include "shared/ParameterIDs.h"
#include "Vst2Access.h"
#include "StateWrapping.h"
#include "InvalidParameterValues.h"
#include "Vst3DirectHost.h"
#include "DamagedState.h"
#include "HeapOnAudioThread.h"
#include "support/WindowManagerAtoms.h"

#include <cmath>
#include <iostream>
#include <limits>

namespace
{
    using namespace HostSupport;

    // Output within this of the input counts as unchanged (-120 dB below full scale), output that
    // differs by more than the second somewhere counts as changed (-80 dB).
    constexpr float unchangedTolerance = 1.0e-6f;
    constexpr float changedThreshold = 1.0e-4f;

    // With JUCE_VST3_CAN_REPLACE_VST2 a class ID is 'V' 'S', then 'T' (component) or 'E'
    // (controller), the VST 2.4 ID in big-endian order and the first nine characters of the
    // lower-cased name, zero-padded; here in the order in which the SDK prints it.
    std::array<juce::uint8, 16> vst3ClassIdReplacingVst2 (char kind, juce::uint32 vst2Id, const juce::String& name)
    {
        std::array<juce::uint8, 16> cid {};
        cid[0] = 'V';
        cid[1] = 'S';
        cid[2] = (juce::uint8) kind;

        for (int i = 0; i < 4; ++i)
            cid[(size_t) (3 + i)] = (juce::uint8) (vst2Id >> (24 - 8 * i));

        const auto lower = name.toLowerCase().toStdString();

        for (size_t i = 0; i < 9 && i < lower.size(); ++i)
            cid[7 + i] = (juce::uint8) lower[i];

        return cid;
    }

    juce::String printed (const std::array<juce::uint8, 16>& cid)
    {
        return juce::String::toHexString (cid.data(), (int) cid.size(), 0).toUpperCase();
    }

    // PluginDescription::uniqueId: JUCE's hash over the class ID's four 32-bit words as printed,
    // the same on every platform.
    int uniqueIdHash (const std::array<juce::uint8, 16>& cid)
    {
        juce::uint32 hash = 0;

        for (size_t i = 0; i < 16; i += 4)
            hash = hash * 31 + juce::ByteOrder::bigEndianInt (cid.data() + i);

        return (int) hash;
    }

    juce::AudioProcessor::BusesLayout stereoLayout (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        return layout;
    }

    bool acceptsLayout (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
    {
        // JUCE's VST 2.4 host only compares channel counts with the pins; ask the plug-in itself.
        if (! isVst3 (instance))
            return Vst2Access::offerSpeakerArrangement (instance, in, out);

        return instance.checkBusesLayoutSupported (stereoLayout (in, out));
    }

    //==============================================================================
    int checkIdentity (juce::AudioPluginInstance& instance, const juce::PluginDescription& description)
    {
        Checks checks;
        const bool vst3 = isVst3 (instance);

        checks.expectEqual (instance.getName(), juce::String (expectedName), "name");
        checks.expectEqual (description.descriptiveName, juce::String (expectedName), "descriptive name");
        checks.expectEqual (description.manufacturerName, juce::String (expectedVendor), "vendor");
        checks.expectEqual (description.isInstrument, false, "is instrument");
        checks.expectEqual (description.numInputChannels, 2, "input channels");
        checks.expectEqual (description.numOutputChannels, 2, "output channels");

        if (vst3)
        {
            const auto component = vst3ClassIdReplacingVst2 ('T', (juce::uint32) expectedVst2Id, expectedName);
            const auto controller = vst3ClassIdReplacingVst2 ('E', (juce::uint32) expectedVst2Id, expectedName);
            checks.expectEqual (description.name, juce::String (expectedName), "class name");
            checks.expectEqual (description.version, juce::String ("1.0.2"), "version");
            checks.expectEqual (description.category, juce::String ("Fx"), "sub-category");
            checks.expectEqual (description.uniqueId, uniqueIdHash (component), "unique ID (class ID derived from the VST 2.4 ID)");
            checks.expectEqual (Vst3DirectHost::classIds (juce::File (description.fileOrIdentifier)).joinIntoString (" "),
                                printed (component) + " " + printed (controller), "class IDs (component, controller)");
        }
        else
        {
            checks.expectEqual (description.version, juce::String ("1.0.2.0"), "version");
            checks.expectEqual (description.category, juce::String ("Effect"), "category");
            checks.expectEqual (description.uniqueId, expectedVst2Id, "unique ID");
            checks.expectEqual (description.deprecatedUid, expectedVst2Id, "deprecated UID");

            if (auto record = Vst2Access::readEffectRecord (instance))
            {
                checks.expectEqual (record->uniqueId, expectedVst2Id, "effect record unique ID");
                checks.expectEqual (record->version, expectedVersionCode, "effect version");
                checks.expectEqual (record->vendorVersion, expectedVersionCode, "vendor version");
                checks.expectEqual (record->numInputs, 2, "effect inputs");
                checks.expectEqual (record->numOutputs, 2, "effect outputs");
                checks.expectEqual (record->hasEditor, true, "effect flag: has editor");
                checks.expectEqual (record->programChunks, true, "effect flag: state as chunk");
                checks.expectEqual (record->processReplacing, true, "effect flag: replacing processing");
                checks.expectEqual (record->doublePrecision, false, "effect flag: double precision");
                checks.expectEqual (record->isSynth, false, "effect flag: synth");
            }
            else
            {
                checks.expect (false, "effect record readable");
            }
        }

        checks.expectEqual (instance.acceptsMidi(), false, "accepts MIDI");
        checks.expectEqual (instance.producesMidi(), false, "produces MIDI");
        checks.expectEqual (instance.isMidiEffect(), false, "is MIDI effect");
        checks.expectEqual (instance.hasEditor(), true, "has editor");
        checks.expectEqual (instance.getCurrentProgram(), 0, "current program");

        // JUCE's VST3 wrapper publishes a program list (a program-change parameter) only for more
        // than one program, so a VST3 host sees none.
        if (vst3)
        {
            checks.expectEqual (instance.getNumPrograms(), 0, "number of programs a VST3 host sees");
        }
        else
        {
            checks.expectEqual (instance.getNumPrograms(), 1, "number of programs");
            checks.expectEqual (instance.getProgramName (0), juce::String ("-"), "program name");
        }

        checks.expectEqual (instance.getTailLengthSeconds(), 0.0, "tail seconds");
        return checks.exitCode();
    }

    int checkParameters (juce::AudioPluginInstance& instance)
    {
        Checks checks;
        const auto& params = instance.getParameters();
        const bool vst3 = isVst3 (instance);

        // The VST3 wrapper appends its own "Bypass" when the processor has none.
        checks.expectEqual (params.size(), ParamID::count + (vst3 ? 1 : 0), "number of parameters");

        for (int i = 0; i < juce::jmin (params.size(), ParamID::count); ++i)
        {
            auto* p = params[i];
            const juce::String id (ParamID::hostOrder[(size_t) i]);
            const auto expected = expectedDefaults[(size_t) i];

            checks.expectEqual (p->getName (64), id, "parameter " + juce::String (i) + " name");
            checks.expectEqual (p->getValue(), expected, id + " initial value");
            checks.expectEqual (p->isAutomatable(), true, id + " automatable");

            // VST 2.4 has no way to report a default; a VST3 host reads it from the controller.
            if (vst3)
                checks.expectEqual (p->getDefaultValue(), expected, id + " default value");
        }

        if (vst3 && params.size() == ParamID::count + 1)
        {
            auto* bypass = params.getLast();
            checks.expectEqual (bypass->getName (64), juce::String ("Bypass"), "last parameter name");
            checks.expectEqual (bypass->getValue(), 0.0f, "Bypass initial value");
            checks.expect (instance.getBypassParameter() == bypass, "Bypass is the host's bypass parameter");
        }

        return checks.exitCode();
    }

    int checkLayouts (juce::AudioPluginInstance& instance)
    {
        Checks checks;
        const auto mono = juce::AudioChannelSet::mono();
        const auto stereo = juce::AudioChannelSet::stereo();
        const auto surround = juce::AudioChannelSet::create5point1();

        checks.expectEqual (instance.getBusCount (true), 1, "input buses");
        checks.expectEqual (instance.getBusCount (false), 1, "output buses");
        checks.expect (instance.getChannelLayoutOfBus (true, 0) == stereo, "input bus is stereo");
        checks.expect (instance.getChannelLayoutOfBus (false, 0) == stereo, "output bus is stereo");

        checks.expectEqual (acceptsLayout (instance, mono, mono), false, "mono in, mono out accepted");
        checks.expectEqual (acceptsLayout (instance, mono, stereo), false, "mono in, stereo out accepted");
        checks.expectEqual (acceptsLayout (instance, stereo, mono), false, "stereo in, mono out accepted");
        checks.expectEqual (acceptsLayout (instance, surround, surround), false, "5.1 in, 5.1 out accepted");
        // Last, so that the plug-in is left in its one working layout.
        checks.expectEqual (acceptsLayout (instance, stereo, stereo), true, "stereo in, stereo out accepted");
        return checks.exitCode();
    }

    // The argument of --set NAME=VALUE: the host sets that parameter as its automation would.
    void setParameterFromOption (juce::AudioPluginInstance& instance, const juce::String& assignment, Checks& checks)
    {
        const auto name = assignment.upToFirstOccurrenceOf ("=", false, false);
        const auto value = assignment.fromFirstOccurrenceOf ("=", false, false).getFloatValue();

        auto* p = findParameter (instance, name);
        checks.expect (p != nullptr && assignment.contains ("="), "parameter to set: " + assignment);

        if (p != nullptr)
            p->setValueNotifyingHost (value);
    }

    int checkProcessing (juce::AudioPluginInstance& instance, const juce::StringArray& options)
    {
        Checks checks;
        juce::String expectation;

        for (int i = 0; i < options.size(); ++i)
        {
            if (options[i] == "--set" && i + 1 < options.size())
            {
                setParameterFromOption (instance, options[++i], checks);
            }
            else if (options[i] == "--expect" && i + 1 < options.size())
            {
                expectation = options[++i];
            }
            else
            {
                checks.expect (false, "known option: " + options[i]);
            }
        }

        checks.expect (expectation == "unchanged" || expectation == "changed", "--expect unchanged|changed given");
        pumpMessages (50);

        // Two rates and a restart in between, as when a session's rate changes.
        for (auto rate : { 44100.0, 96000.0 })
        {
            instance.releaseResources();
            instance.setRateAndBufferSizeDetails (rate, maxBlockSize);
            instance.prepareToPlay (rate, maxBlockSize);
            checks.expectEqual (instance.getLatencySamples(), 0, "latency at " + juce::String (rate) + " Hz");

            const auto result = processTestSignal (instance, rate, (int) rate);  // one second
            const auto at = " at " + juce::String (rate) + " Hz (largest difference "
                            + juce::String (result.maxDifference, 9) + ")";

            checks.expect (result.allFinite, "output finite" + at);

            if (expectation == "unchanged")
                checks.expect (result.maxDifference <= unchangedTolerance, "output equals input" + at);
            else if (expectation == "changed")
                checks.expect (result.maxDifference > changedThreshold, "output differs from input" + at);
        }

        instance.releaseResources();
        return checks.exitCode();
    }

    // One second of the test signal at the default rate through the plug-in, after the --set
    // options; the output goes to file as 32-bit floats, the left channel, then the right.
    int renderToFile (juce::AudioPluginInstance& instance, const juce::File& file, const juce::StringArray& options)
    {
        Checks checks;

        for (int i = 0; i < options.size(); ++i)
        {
            if (options[i] == "--set" && i + 1 < options.size())
                setParameterFromOption (instance, options[++i], checks);
            else
                checks.expect (false, "known option: " + options[i]);
        }

        pumpMessages (50);
        instance.prepareToPlay (defaultSampleRate, maxBlockSize);
        juce::AudioBuffer<float> output;
        const auto result = processTestSignal (instance, defaultSampleRate, (int) defaultSampleRate, &output);
        instance.releaseResources();
        checks.expect (result.allFinite, "output finite");

        juce::MemoryOutputStream samples;

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            for (int i = 0; i < output.getNumSamples(); ++i)
                samples.writeFloat (output.getSample (ch, i));

        checks.expect (file.replaceWithData (samples.getData(), samples.getDataSize()),
                       "output written to " + file.getFullPathName());
        return checks.exitCode();
    }

    // Two files of renderToFile: equal bit for bit when tolerance is 0, otherwise no sample further
    // apart than tolerance. Reports the largest difference and the most units in the last place.
    int compareRenderedAudio (const juce::File& first, const juce::File& second, float tolerance)
    {
        Checks checks;
        juce::MemoryBlock a, b;
        checks.expect (first.loadFileAsData (a) && second.loadFileAsData (b) && a.getSize() == b.getSize()
                         && a.getSize() > 0 && a.getSize() % sizeof (float) == 0,
                       "two renderings of the same length: " + first.getFileName() + ", " + second.getFileName());

        if (a.getSize() != b.getSize())
            return checks.exitCode();

        // Floats as integers that count up with the value, so that their distance counts ulps.
        auto ordered = [] (const void* data, size_t index)
        {
            const auto bits = (juce::int64) (juce::int32) juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4 * index);
            return bits < 0 ? (juce::int64) std::numeric_limits<juce::int32>::min() - bits : bits;
        };

        float largest = 0.0f;
        juce::int64 mostUlps = 0;

        for (size_t i = 0; i < a.getSize() / sizeof (float); ++i)
        {
            const auto x = juce::ByteOrder::swapIfBigEndian (juce::readUnaligned<float> (static_cast<const char*> (a.getData()) + 4 * i));
            const auto y = juce::ByteOrder::swapIfBigEndian (juce::readUnaligned<float> (static_cast<const char*> (b.getData()) + 4 * i));
            largest = juce::jmax (largest, std::abs (x - y));
            mostUlps = juce::jmax (mostUlps, std::abs (ordered (a.getData(), i) - ordered (b.getData(), i)));
        }

        const auto measured = " (largest difference " + juce::String (largest, 9) + ", "
                              + juce::String (mostUlps) + " ulp)";

        if (tolerance == 0.0f)
            checks.expect (a == b, "the same output bit for bit" + measured);
        else
            checks.expect (largest <= tolerance, "output within " + juce::String (tolerance, 9) + measured);

        return checks.exitCode();
    }

    juce::MemoryBlock saveMovedState (juce::AudioPluginInstance& instance)
    {
        moveEveryParameter (instance);

        juce::MemoryBlock state;
        instance.getStateInformation (state);
        instance.releaseResources();
        return state;
    }

    int checkStateRestore (Host& host, const juce::String& path, juce::AudioPluginInstance& original)
    {
        Checks checks;
        const auto& params = original.getParameters();
        const auto state = saveMovedState (original);
        checks.expect (state.getSize() > 0, "state saved (" + juce::String ((int) state.getSize()) + " bytes)");

        juce::PluginDescription description;
        auto restored = host.load (path, description);
        checks.expect (restored != nullptr, "second instance created");

        if (restored == nullptr)
            return checks.exitCode();

        restored->setStateInformation (state.getData(), (int) state.getSize());
        pumpMessages (100);

        const auto& restoredParams = restored->getParameters();
        checks.expectEqual (restoredParams.size(), params.size(), "number of parameters after restore");

        for (int i = 0; i < juce::jmin (params.size(), restoredParams.size()); ++i)
            checks.expectEqual (restoredParams[i]->getValue(), params[i]->getValue(),
                                params[i]->getName (64) + " restored");

        // Saved again, the restored state comes back byte for byte, not only its parameter values.
        juce::MemoryBlock stateAgain;
        restored->getStateInformation (stateAgain);
        checks.expect (stateAgain == state, "restored instance saves the same state");

        return checks.exitCode();
    }

    int checkSaveStateFile (juce::AudioPluginInstance& instance, const juce::File& file)
    {
        Checks checks;
        const auto state = saveMovedState (instance);
        checks.expect (state.getSize() > 0 && file.replaceWithData (state.getData(), state.getSize()),
                       "state saved to " + file.getFullPathName() + " (" + juce::String ((int) state.getSize()) + " bytes)");
        return checks.exitCode();
    }

    // The file may come from the other architecture's build: the state is the same either way.
    int checkRestoreStateFile (juce::AudioPluginInstance& instance, const juce::File& file)
    {
        Checks checks;
        juce::MemoryBlock saved;
        checks.expect (file.loadFileAsData (saved) && saved.getSize() > 0, "state read from " + file.getFullPathName());

        if (saved.isEmpty())
            return checks.exitCode();

        instance.setStateInformation (saved.getData(), (int) saved.getSize());
        pumpMessages (100);

        const auto& params = instance.getParameters();

        for (int i = 0; i < juce::jmin (params.size(), ParamID::count); ++i)
            checks.expectEqual (params[i]->getValue(), movedValue (i), params[i]->getName (64) + " restored");

        juce::MemoryBlock resaved;
        instance.getStateInformation (resaved);
        checks.expect (resaved == saved, "state saved again is the same " + juce::String ((int) saved.getSize()) + " bytes");
        return checks.exitCode();
    }

    // The plug-in has made its presets folder inside the user application-data folder, which is
    // taken here from the environment rather than from JUCE: %APPDATA% on Windows, $HOME/.config on
    // Linux.
    int checkDataFolder()
    {
        Checks checks;
       #if JUCE_WINDOWS
        const juce::File appData (juce::SystemStats::getEnvironmentVariable ("APPDATA", {}));
       #else
        const juce::File appData (juce::SystemStats::getEnvironmentVariable ("HOME", {}) + "/.config");
       #endif
        const auto presets = appData.getChildFile ("Velmora").getChildFile ("Kadro").getChildFile ("Presets");
        checks.expect (appData.isDirectory(), "user application-data folder " + appData.getFullPathName());
        checks.expect (presets.isDirectory(), "presets folder " + presets.getFullPathName());
        return checks.exitCode();
    }

    // A plain undecorated top-level window that follows the editor's size, as a host's plug-in
    // window does; nothing in it relies on a window manager.
    class EditorWindow  : public juce::Component
    {
    public:
        explicit EditorWindow (juce::AudioProcessorEditor& editor)
        {
            setOpaque (true);
            addAndMakeVisible (editor);
            childBoundsChanged (&editor);
            addToDesktop (0);
        }

        void childBoundsChanged (juce::Component* child) override
        {
            setSize (juce::jmax (1, child->getWidth()), juce::jmax (1, child->getHeight()));
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    };

    // options: [--expect-size WIDTHxHEIGHT], the size the editor must open at.
    int checkEditor (juce::AudioPluginInstance& instance, const juce::StringArray& options)
    {
        Checks checks;
        const auto sizeIndex = options.indexOf ("--expect-size");
        const auto expectedSize = sizeIndex >= 0 ? options[sizeIndex + 1] : juce::String();

        instance.prepareToPlay (defaultSampleRate, maxBlockSize);
        AudioThread audio (instance);
        checks.expect (pumpMessagesUntil ([&] { return audio.blocksProcessed() > 0; }), "audio thread running");

        // Twice: a window may be opened and closed any number of times during a session.
        for (int round = 1; round <= 2; ++round)
        {
            const auto when = " (opening " + juce::String (round) + ")";
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());
            checks.expect (editor != nullptr, "editor created" + when);

            if (editor == nullptr)
                break;

            EditorWindow window (*editor);
            window.setVisible (true);
            const int blocksBefore = audio.blocksProcessed();
            pumpMessages (500);
            const bool audioRan = pumpMessagesUntil ([&] { return audio.blocksProcessed() > blocksBefore + 2; });

            checks.expect (window.isOnDesktop() && window.getPeer() != nullptr, "window on the desktop" + when);
            checks.expect (editor->isShowing(), "editor showing" + when);
            checks.expect (editor->getWidth() > 0 && editor->getHeight() > 0,
                           "editor size " + juce::String (editor->getWidth()) + " x "
                           + juce::String (editor->getHeight()) + " not empty" + when);
            checks.expect (audioRan, "audio processed while the editor is open" + when);

            if (expectedSize.isNotEmpty())
                checks.expectEqual (juce::String (editor->getWidth()) + "x" + juce::String (editor->getHeight()),
                                    expectedSize, "editor size" + when);

            window.removeChildComponent (editor.get());
            editor.reset();
            window.removeFromDesktop();
            pumpMessages (200);
            checks.expect (instance.getActiveEditor() == nullptr, "editor closed" + when);
        }

        audio.stop();
        instance.releaseResources();
        return checks.exitCode();
    }

    // For a plug-in we did not build: only what any stereo effect must do.
    int checkLoadsAndProcesses (juce::AudioPluginInstance& instance, const juce::PluginDescription& description)
    {
        Checks checks;
        std::cout << "  " << description.pluginFormatName << " \"" << instance.getName() << "\" by \""
                  << description.manufacturerName << "\", version " << description.version << std::endl;

        const auto& params = instance.getParameters();
        checks.expect (! params.isEmpty(), "reports parameters (" + juce::String (params.size()) + ")");

        for (int i = 0; i < juce::jmin (5, params.size()); ++i)
            std::cout << "    " << i << ": " << params[i]->getName (64) << " = "
                      << params[i]->getCurrentValueAsText() << std::endl;

        int unnamed = 0;

        for (auto* p : params)
            unnamed += p->getName (64).isEmpty() ? 1 : 0;

        checks.expectEqual (unnamed, 0, "parameters without a name");
        checks.expectEqual (instance.getTotalNumInputChannels(), 2, "input channels");
        checks.expectEqual (instance.getTotalNumOutputChannels(), 2, "output channels");

        instance.prepareToPlay (defaultSampleRate, maxBlockSize);
        const auto result = processTestSignal (instance, defaultSampleRate, 8 * maxBlockSize);
        checks.expect (result.allFinite, "processes blocks with finite output");
        instance.releaseResources();
        return checks.exitCode();
    }

    // A signal and parameter history that every build computes to the same bits: integer noise
    // and a triangle, no library functions. The parameters move as a host's automation would,
    // on the processing thread between blocks: one of every group each block, now and then a type.
    int checkSaveAudioFile (juce::AudioPluginInstance& instance, const juce::File& file)
    {
        Checks checks;
        const auto& params = instance.getParameters();
        checks.expect (params.size() >= ParamID::count, "reports Kadro's parameters");

        if (params.size() < ParamID::count)
            return checks.exitCode();

        auto set = [&params] (const char* id, float value)
        {
            for (int i = 0; i < ParamID::count; ++i)
                if (juce::String (ParamID::hostOrder[(size_t) i]) == id)
                    params[i]->setValueNotifyingHost (value);
        };

        for (int i = 0; i < ParamID::count; ++i)
        {
            const juce::String id (ParamID::hostOrder[(size_t) i]);
            params[i]->setValueNotifyingHost (isStageSwitch (id) ? 1.0f : movedValue (i));
        }

        set (ParamID::compType, 3.0f / 19.0f);

        const char* const automated[] = { ParamID::eqFreq1, ParamID::eqLevel2, ParamID::eqQ3, ParamID::driveAmount,
                                          ParamID::driveTone, ParamID::filterCut, ParamID::compAmount,
                                          ParamID::separationAmount, ParamID::input, ParamID::output, ParamID::mix };
        static constexpr int blockSizes[] { maxBlockSize, 1, 37, 256, 100, maxBlockSize - 1 };
        const int numChannels = juce::jmax (2, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
        juce::AudioBuffer<float> buffer (numChannels, maxBlockSize);
        juce::MidiBuffer midi;
        juce::MemoryOutputStream output;
        juce::uint32 noise = 12345u;
        int position = 0;

        for (auto rate : { 44100.0, 96000.0 })
        {
            instance.releaseResources();
            instance.setRateAndBufferSizeDetails (rate, maxBlockSize);
            instance.prepareToPlay (rate, maxBlockSize);

            for (int done = 0, block = 0; done < (int) rate; ++block)
            {
                for (int k = 0; k < (int) std::size (automated); ++k)
                    set (automated[k], 0.3f + 0.4f * (float) ((block + 7 * k) % 50) / 50.0f);

                if (block % 40 == 0)
                {
                    set (ParamID::driveType, (float) (block / 40 % 3) * 0.5f);
                    set (ParamID::filterType, (float) (block / 40 % 2));
                    set (ParamID::compType, (float) (block / 40 % 6) / 19.0f);
                }

                const int n = juce::jmin (blockSizes[block % (int) std::size (blockSizes)], (int) rate - done);
                buffer.setSize (numChannels, n, false, false, true);
                buffer.clear();

                for (int i = 0; i < n; ++i, ++position)
                {
                    // Loud stretches now and then drive the compressor beyond the end of its table.
                    const float triangle = (float) std::abs (position % 400 - 200) / 100.0f - 1.0f;
                    const float level = position % 20000 < 3000 ? 2.5f : 0.4f;

                    for (int ch = 0; ch < 2; ++ch)
                    {
                        noise = noise * 1664525u + 1013904223u;
                        const float white = (float) (noise >> 8) / 8388608.0f - 1.0f;
                        buffer.setSample (ch, i, level * (0.3f * white + (ch == 0 ? 0.5f : -0.25f) * triangle));
                    }
                }

                instance.processBlock (buffer, midi);
                midi.clear();

                for (int ch = 0; ch < 2; ++ch)
                    output.write (buffer.getReadPointer (ch), (size_t) n * sizeof (float));

                done += n;
            }
        }

        instance.releaseResources();
        checks.expect (file.replaceWithData (output.getData(), output.getDataSize()),
                       "audio saved to " + file.getFullPathName() + " (" + juce::String ((int) output.getDataSize()) + " bytes)");
        return checks.exitCode();
    }

    int usage()
    {
        std::cout << "usage: kadro_test_host identity|parameters|layouts|process|state|data-folder|editor|load|invalid-values <plug-in> [options]\n"
                     "       process options: [--set NAME=VALUE]... --expect unchanged|changed\n"
                     "       kadro_test_host save-state|restore-state|save-audio <plug-in> <file>\n"
                     "       kadro_test_host render <plug-in> <file> [--set NAME=VALUE]...\n"
                     "       kadro_test_host compare-audio <file> <file> <tolerance>" << std::endl;
        return 2;
    }

    int run (const juce::StringArray& args)
    {
        if (args.size() < 2)
            return usage();

        const auto mode = args[0];
        auto fileArgument = [&] (int index) { return juce::File::getCurrentWorkingDirectory().getChildFile (args[index]); };

        if (mode == "compare-audio" && args.size() == 4)
            return compareRenderedAudio (fileArgument (1), fileArgument (2), args[3].getFloatValue());

        const auto path = fileArgument (1).getFullPathName();

        Host host;
        juce::PluginDescription description;
        auto instance = host.load (path, description);

        if (instance == nullptr)
            return 1;

        std::cout << mode << ": " << description.pluginFormatName << " " << path << std::endl;

        if (mode == "identity")    return checkIdentity (*instance, description);
        if (mode == "parameters")  return checkParameters (*instance);
        if (mode == "layouts")     return checkLayouts (*instance);
        if (mode == "process")     return checkProcessing (*instance, juce::StringArray (args.begin() + 2, args.size() - 2));
        if (mode == "state")       return checkStateRestore (host, path, *instance);
        if (mode == "data-folder") return checkDataFolder();
        if (mode == "vst3-state" && args.size() == 3)
            return checkVst3StateWrapsVst2Chunk (*instance, juce::File::getCurrentWorkingDirectory().getChildFile (args[2]).getFullPathName());

        if (mode == "audio-heap")  return checkHeapCallsOnAudioThread (*instance);
        if (mode == "damaged-state") return checkDamagedComponentStates (*instance, juce::StringArray (args.begin() + 2, args.size() - 2));

        if ((mode == "save-state" || mode == "restore-state") && args.size() == 3)
        {
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[2]);
            return mode == "save-state" ? checkSaveStateFile (*instance, file)
                                        : checkRestoreStateFile (*instance, file);
        }

        if (mode == "render" && args.size() >= 3)
            return renderToFile (*instance, fileArgument (2), juce::StringArray (args.begin() + 3, args.size() - 3));

        if (mode == "save-audio" && args.size() == 3)
            return checkSaveAudioFile (*instance, juce::File::getCurrentWorkingDirectory().getChildFile (args[2]));

        if (mode == "editor")      return checkEditor (*instance, juce::StringArray (args.begin() + 2, args.size() - 2));
        if (mode == "load")        return checkLoadsAndProcesses (*instance, description);
        if (mode == "invalid-values") return checkInvalidParameterValues (*instance, path);

        return usage();
    }
}

int main (int argc, char* argv[])
{
    const WindowManagerAtoms windowManagerAtoms;
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    return run (args);
}
