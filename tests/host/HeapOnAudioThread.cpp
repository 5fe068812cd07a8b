#include "HeapOnAudioThread.h"

#include "HeapCalls.h"
#include "HostSupport.h"
#include "Vst2Access.h"
#include "Vst3Access.h"

#include <cmath>
#include <iostream>

namespace
{
    using namespace HostSupport;

    constexpr int blocksPerCase = 100;

    bool isSwitch (const juce::String& name)  { return name.endsWith ("_Switch") || name == "Power"; }

    // The plug-in's own parameters other than its stage switches, which stay on.
    juce::Array<juce::AudioProcessorParameter*> automatedParameters (juce::AudioPluginInstance& instance)
    {
        juce::Array<juce::AudioProcessorParameter*> automated;
        const auto& params = instance.getParameters();

        for (int i = 0; i < juce::jmin (params.size(), ParamID::count); ++i)
            if (! isSwitch (params[i]->getName (64)))
                automated.add (params[i]);

        return automated;
    }

    // A slow sweep over most of the range, in another phase for each parameter.
    float sweep (int parameter, int step)
    {
        return 0.5f + 0.45f * std::sin (0.07f * (float) step + (float) parameter);
    }

    // Runs the audio thread for blocksPerCase blocks and counts its heap calls from the start of
    // each block's host work (onAudioThread, then the block) to the block's end. onMessageThread
    // runs on the message thread meanwhile, round after round.
    HeapCalls::Counts countOnAudioThread (juce::AudioPluginInstance& instance, std::function<void (int block)> onAudioThread,
                                          std::function<void (int round)> onMessageThread)
    {
        HeapCalls::reset();

        AudioThread audio (instance,
                           [&onAudioThread] (int block)
                           {
                               HeapCalls::startCounting();

                               if (onAudioThread)
                                   onAudioThread (block);
                           },
                           [] (int) { HeapCalls::stopCounting(); });

        const auto deadline = juce::Time::getMillisecondCounter() + 20000;

        for (int round = 0; audio.blocksProcessed() < blocksPerCase && juce::Time::getMillisecondCounter() < deadline; ++round)
        {
            if (onMessageThread)
                onMessageThread (round);

            pumpMessages (2);
        }

        audio.stop();
        return HeapCalls::getCounts();
    }

    // JUCE's VST3 hosting code fills its channel-pointer vectors on the first block after
    // prepareToPlay (4 new, 2 delete): the host's, not the plug-in's, so it is shown apart.
    void expectNoHeapCalls (Checks& checks, const juce::String& what, const HeapCalls::Counts& counts)
    {
        const auto host = HeapCalls::getHostCounts();

        if (! checks.expect (counts.total() == 0, what + ": heap calls on the audio thread: " + counts.describe()
                                                  + (host.total() > 0 ? " (the host's own code: " + host.describe() + ")" : "")))
            for (const auto& caller : HeapCalls::describeCallers())
                std::cout << "        from " << caller << std::endl;
    }
}

int checkHeapCallsOnAudioThread (juce::AudioPluginInstance& instance)
{
    Checks checks;

    if (! checks.expect (HeapCalls::isAvailable(), "heap calls can be counted in this build"))
        return checks.exitCode();

    const auto& params = instance.getParameters();

    for (int i = 0; i < juce::jmin (params.size(), ParamID::count); ++i)
        if (isSwitch (params[i]->getName (64)))
            params[i]->setValueNotifyingHost (1.0f);

    instance.prepareToPlay (defaultSampleRate, maxBlockSize);
    pumpMessages (50);

    const auto automated = automatedParameters (instance);
    checks.expect (automated.size() == ParamID::count - 7, juce::String (automated.size()) + " parameters automated, the 7 stage switches on");

    expectNoHeapCalls (checks, "steady processing", countOnAudioThread (instance, {}, {}));

    expectNoHeapCalls (checks, "host automation of every parameter on the audio thread before each block",
                       countOnAudioThread (instance,
                                           [&automated] (int block)
                                           {
                                               for (int i = 0; i < automated.size(); ++i)
                                                   automated[i]->setValue (sweep (i, block));
                                           },
                                           {}));

    expectNoHeapCalls (checks, "every parameter changed from the message thread while audio runs",
                       countOnAudioThread (instance, {},
                                           [&automated] (int round)
                                           {
                                               for (int i = 0; i < automated.size(); ++i)
                                                   automated[i]->setValueNotifyingHost (sweep (i, round));
                                           }));

    // The plug-in's own state saving allocates: called on the audio thread through the plug-in's
    // entry point alone (into a stream with room enough for it), it must be counted and traced
    // back to the plug-in's code. Last, so that whatever it sets up per thread (on a thread that
    // may leave its stack and ID to the next) hides nothing from the cases above.
    const auto pluginFile = juce::File (instance.getPluginDescription().fileOrIdentifier);
    Vst3Access::MemoryStream stream (1 << 16);
    auto* component = Vst3Access::getComponent (instance);

    const auto saving = countOnAudioThread (instance,
                                            [&] (int block)
                                            {
                                                if (block != 0)
                                                    return;

                                                if (component != nullptr)
                                                    component->getState (&stream);
                                                else
                                                    Vst2Access::saveChunk (instance);
                                            },
                                            {});

    checks.expect (saving.calls[HeapCalls::newCall] > 0 && saving.calls[HeapCalls::mallocCall] + saving.calls[HeapCalls::reallocCall] > 0
                     && HeapCalls::anyCallerIn (pluginFile),
                   "the plug-in's state saving on the audio thread is counted (" + saving.describe() + "), made in "
                   + pluginFile.getFileName());

    instance.releaseResources();
    return checks.exitCode();
}
