#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// kadro_test_host vst3-state <VST3 plug-in> <VST 2.4 plug-in>
//
// The VST3 plug-in's component state is the VST 2.4 plug-in's chunk, wrapped as a VST3 plug-in
// that replaces a VST 2.4 one stores it (a "VstW" header, then a VST 2.4 chunk bank), and a VST
// 2.4 bank handed to the VST3 component, as a host does when it swaps one for the other,
// restores the same values. Returns the process exit code.
int checkVst3StateWrapsVst2Chunk (juce::AudioPluginInstance& vst3, const juce::String& vst2Path);
