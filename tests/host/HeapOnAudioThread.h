#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// kadro_test_host audio-heap <plug-in>
//
// Counts the heap calls made on the host's audio thread while the plug-in processes with every
// stage on: steady, with the host automating every parameter on that thread before each block,
// and while the message thread changes every parameter. Each count must be zero. A first case
// proves that the count reaches the plug-in's code: its own state saving, called on the audio
// thread, is seen. Linux only (see HeapCalls.h). Returns the process exit code.
int checkHeapCallsOnAudioThread (juce::AudioPluginInstance&);
