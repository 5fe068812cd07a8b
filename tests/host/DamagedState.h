#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// kadro_test_host damaged-state <VST3 plug-in> [--from N] [--verbose]
//
// Damaged component states handed straight to the VST3 plug-in's IComponent::setState, as a host
// restoring a damaged project does. First a table of states whose length or offset fields point
// outside the data, each refused (kResultFalse) with the plug-in's state kept, beside the
// well-formed ones, each taken. Then a fixed-seed run of mutated states: each is taken, or refused
// with the state kept, and none takes the host down. --from N runs only the mutated states from
// N on, and --verbose names each one before it is handed over, so that a build that crashes can
// be measured state by state. Returns the process exit code.
int checkDamagedComponentStates (juce::AudioPluginInstance& vst3, const juce::StringArray& options);
