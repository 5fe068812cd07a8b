#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// What a VST 2.4 host learns from the effect record and the dispatcher but JUCE's hosting classes
// do not pass on. Only for instances created by juce::VSTPluginFormat.
namespace Vst2Access
{
    struct EffectRecord
    {
        int uniqueId = 0;
        int version = 0;
        int vendorVersion = 0;
        int numInputs = 0;
        int numOutputs = 0;
        bool hasEditor = false;
        bool programChunks = false;
        bool processReplacing = false;
        bool doublePrecision = false;
        bool isSynth = false;
    };

    // Empty when the instance is not a VST 2.4 plug-in.
    std::optional<EffectRecord> readEffectRecord (juce::AudioPluginInstance&);

    // The plug-in saves its whole state as a chunk (effGetChunk), called straight through its
    // dispatcher so that no host code runs around it; the chunk's size.
    int saveChunk (juce::AudioPluginInstance&);

    // Offers the plug-in one input and one output arrangement (effSetSpeakerArrangement), as a host
    // does before playback; true when the plug-in accepts them. Only layouts of up to 8 channels.
    bool offerSpeakerArrangement (juce::AudioPluginInstance&,
                                  const juce::AudioChannelSet& input,
                                  const juce::AudioChannelSet& output);

    // Hands the plug-in a parameter value as text (effString2Parameter), as a host's generic
    // editor does with what the user typed. True when the plug-in took it.
    bool setParameterFromText (juce::AudioPluginInstance&, int index, const juce::String& text);
}
