#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <utility>
#include <vector>

// A VST3 plug-in driven through its component and edit controller themselves, below JUCE's
// hosting classes. Those keep a copy of every parameter value the host sets, answer reads from that
// copy, and deliver each change both to the controller and to the next process call; a check that
// must see what the plug-in itself holds after a change on one of those routes needs this instead.
namespace Vst3DirectHost
{
    struct ParameterInfo
    {
        juce::uint32 id = 0;
        juce::String title;
        bool isBypass = false;
    };

    using ParameterChanges = std::vector<std::pair<juce::uint32, double>>;

    // The class IDs that the bundle's factory lists, in its order, printed as the VST3 SDK prints
    // them (32 hex digits). The printed form is the same on every platform, while the bytes are
    // not: Windows lays out the first eight COM-style, so JUCE's host hashes them to another
    // PluginDescription::deprecatedUid there. Empty when the module does not load.
    juce::StringArray classIds (const juce::File& bundle);

    class Instance
    {
    public:
        // Loads the bundle's binary for this process's architecture, creates the component and
        // its controller, connects them, hands the controller the component's state and prepares
        // stereo 32-bit processing, as a host does. Empty, with the reason in error, on failure.
        static std::unique_ptr<Instance> load (const juce::File& bundle, double sampleRate, int maxBlockSize,
                                               juce::String& error);
        ~Instance();

        // In the controller's order.
        const std::vector<ParameterInfo>& getParameters() const;

        // IEditController::setParamNormalized and getParamNormalized.
        void setParamNormalized (juce::uint32 id, double value);
        double getParamNormalized (juce::uint32 id);

        // One process call over the first two channels of the buffer, in place, with the changes
        // at its first sample. False when the plug-in refuses the call.
        bool process (juce::AudioBuffer<float>&, const ParameterChanges& changes);

        // IComponent::getState.
        juce::MemoryBlock getComponentState();

    private:
        struct Impl;
        explicit Instance (std::unique_ptr<Impl>);
        std::unique_ptr<Impl> impl;
    };
}
