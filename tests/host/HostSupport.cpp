/*
 * Shared groundwork for the host's checks: it loads a plug-in, feeds it a test signal, moves its
 * parameters and reports results. Blocks run either on the calling thread, through
 * processTestSignal, or on a separate AudioThread while the caller keeps the message loop going.
 * Neither route prepares the plug-in, so prepareToPlay must come first, with blocks of up to
 * maxBlockSize allowed.
 */
#include "HostSupport.h"

#include <cmath>
#include <iostream>

namespace HostSupport
{
    // Returns ok, so that a caller can skip what depends on the check or print details after a
    // failure.
    bool Checks::expect (bool ok, const juce::String& what)
    {
        std::cout << (ok ? "  ok    " : "  FAIL  ") << what << std::endl;
        failures += ok ? 0 : 1;
        return ok;
    }

    // Prints the verdict as well, so call it once, when the checks are done.
    int Checks::exitCode() const
    {
        std::cout << (failures == 0 ? "PASSED" : juce::String (failures) + " check(s) FAILED") << std::endl;
        return failures == 0 ? 0 : 1;
    }

    //==============================================================================
    Host::Host()
    {
        formats.addFormat (new juce::VSTPluginFormat());
        formats.addFormat (new juce::VST3PluginFormat());
    }

    // The first format that accepts the path decides; the others are not tried if it finds
    // nothing. Returns null on each failure, after printing the reason.
    std::unique_ptr<juce::AudioPluginInstance> Host::load (const juce::String& path, juce::PluginDescription& description,
                                                           double sampleRate)
    {
        for (auto* format : formats.getFormats())
        {
            if (! format->fileMightContainThisPluginType (path))
                continue;

            juce::OwnedArray<juce::PluginDescription> types;
            format->findAllTypesForFile (types, path);

            if (types.isEmpty())
            {
                std::cout << "no plug-in found in " << path << std::endl;
                return {};
            }

            // Only the first plug-in in the file is used. The description is filled in even if
            // creating the instance then fails.
            description = *types.getFirst();
            juce::String error;
            auto instance = formats.createPluginInstance (description, sampleRate, maxBlockSize, error);

            if (instance == nullptr)
                std::cout << "cannot instantiate " << path << ": " << error << std::endl;

            return instance;
        }

        std::cout << "not a VST or VST3 plug-in: " << path << std::endl;
        return {};
    }

    bool isVst3 (const juce::AudioPluginInstance& instance)
    {
        return instance.getPluginDescription().pluginFormatName == "VST3";
    }

    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        for (auto* p : instance.getParameters())
            if (p->getName (64) == name)
                return p;

        return nullptr;
    }

    //==============================================================================
    void TestSignal::fill (juce::AudioBuffer<float>& buffer, int numSamples)
    {
        // position carries on from call to call, so the tones run through block borders without a
        // jump.
        for (int i = 0; i < numSamples; ++i, ++position)
        {
            const auto t = (double) position / rate;
            // nextFloat lies in 0 to 1, so the noise is centred on zero, within 0.05 here and 0.1
            // on the other channel. The peaks stay within 0.45 and 0.4, below full scale.
            buffer.setSample (0, i, (float) (0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 441.0 * t))
                                      + 0.1f * random.nextFloat() - 0.05f);
            buffer.setSample (1, i, (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 2750.0 * t))
                                      + 0.2f * random.nextFloat() - 0.1f);
        }
    }

    ProcessResult processTestSignal (juce::AudioPluginInstance& instance, double sampleRate, int numSamples,
                                     juce::AudioBuffer<float>* output)
    {
        // Uneven sizes, taken in turn, with the last block cut to fit: maxBlockSize + 20 samples
        // run as maxBlockSize, 1 and 19.
        static constexpr int blockSizes[] { maxBlockSize, 1, 37, 256, 100, maxBlockSize - 1 };
        // At least two channels, since the signal and the measurements use channels 0 and 1
        // whatever the plug-in's layout.
        const int numChannels = juce::jmax (2, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());

        juce::AudioBuffer<float> buffer (numChannels, maxBlockSize), input (2, maxBlockSize);
        juce::MidiBuffer midi;
        TestSignal signal (sampleRate);
        ProcessResult result;

        if (output != nullptr)
            output->setSize (2, numSamples);

        for (int done = 0, block = 0; done < numSamples; ++block)
        {
            const int n = juce::jmin (blockSizes[block % (int) std::size (blockSizes)], numSamples - done);
            signal.fill (input, n);
            // The last argument keeps the memory already allocated when a block is smaller. The
            // old samples are then cleared, so channels past the second go in silent.
            buffer.setSize (numChannels, n, false, false, true);
            buffer.clear();

            // The plug-in overwrites buffer in place, so input keeps the untouched signal for the
            // comparison.
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input, ch, 0, n);

            instance.processBlock (buffer, midi);
            midi.clear();

            for (int ch = 0; ch < 2; ++ch)
            {
                if (output != nullptr)
                    output->copyFrom (ch, done, buffer, ch, 0, n);

                for (int i = 0; i < n; ++i)
                {
                    const auto out = buffer.getSample (ch, i);
                    // One bad sample keeps this false to the end. It is needed beside
                    // maxDifference, because a NaN loses the comparison in jmax and leaves no
                    // trace there.
                    result.allFinite = result.allFinite && std::isfinite (out);
                    result.maxDifference = juce::jmax (result.maxDifference, std::abs (out - input.getSample (ch, i)));
                }
            }

            done += n;
        }

        return result;
    }

    //==============================================================================
    bool isStageSwitch (const juce::String& parameterID)
    {
        return parameterID.endsWith ("_Switch") || parameterID == ParamID::separationDouble || parameterID == ParamID::power;
    }

    // Steps away from the default by an amount that differs per index and wraps at 1: a default of
    // 0.5 at index 3 gives 0.5 + 0.548 = 1.048, so 0.048.
    float movedValue (int index)
    {
        return std::fmod (expectedDefaults[(size_t) index] + 0.137f * (float) (index + 1), 1.0f);
    }

    void moveEveryParameter (juce::AudioPluginInstance& instance)
    {
        const auto& params = instance.getParameters();

        // Relies on the plug-in listing its parameters in the order of expectedDefaults. The bound
        // leaves out those listed after its own.
        for (int i = 0; i < juce::jmin (params.size(), ParamID::count); ++i)
            params[i]->setValueNotifyingHost (movedValue (i));

        // Changes may reach the plug-in only with a processed block, and its answers only through
        // the message loop, so both run before returning. The plug-in is left prepared.
        instance.prepareToPlay (defaultSampleRate, maxBlockSize);
        processTestSignal (instance, defaultSampleRate, maxBlockSize);
        pumpMessages (100);
    }

    //==============================================================================
    void pumpMessages (int milliseconds)
    {
        // Must be called on the message thread, which it keeps for the whole time.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    bool pumpMessagesUntil (std::function<bool()> condition)
    {
        // Tests the condition before the first wait, so one that already holds costs nothing. The
        // limit adds up the 20 ms waits, about 20 seconds in all, and leaves out time spent in the
        // condition itself.
        for (int waited = 0; ! condition(); waited += 20)
        {
            if (waited > 20000)
                return false;

            pumpMessages (20);
        }

        return true;
    }

    //==============================================================================
    AudioThread::AudioThread (juce::AudioPluginInstance& p, std::function<void (int)> before, std::function<void (int)> after)
        : instance (p), beforeBlock (std::move (before)), afterBlock (std::move (after)), thread ([this] { run(); }) {}

    // Joins before the members go away, as the thread uses them and a joinable std::thread must
    // not be destroyed.
    AudioThread::~AudioThread() { stop(); }

    // May be called again: the second call finds nothing to join. Once it returns, neither
    // callback runs any more. Not to be called from the callbacks, since a thread cannot join
    // itself.
    void AudioThread::stop()
    {
        running = false;

        if (thread.joinable())
            thread.join();
    }

    void AudioThread::run()
    {
        juce::AudioBuffer<float> buffer (2, maxBlockSize);
        juce::MidiBuffer midi;
        TestSignal signal (defaultSampleRate);

        // Tested once per round, so stop waits for the current block, its callbacks and the sleep.
        while (running)
        {
            if (beforeBlock)
                beforeBlock (blocks.load());

            signal.fill (buffer, maxBlockSize);
            instance.processBlock (buffer, midi);

            if (afterBlock)
                afterBlock (blocks.load());

            midi.clear();
            // Raised only after afterBlock, so both callbacks see the same number, from 0, and a
            // count of 1 means that block 0 is wholly done.
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }
}
