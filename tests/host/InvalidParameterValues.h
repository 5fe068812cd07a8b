#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// kadro_test_host invalid-values <plug-in>
//
// Each parameter in turn is sent NaN, +inf, -inf, -1 and 2 the ways a host sends values: VST 2.4
// setParameter, effString2Parameter and a program and a bank of values loaded by the host; VST3
// IEditController::setParamNormalized and automation in the process call (through the component
// and controller directly, see Vst3DirectHost.h). Every stage is switched on. After each value one
// block is processed and the parameter is set back: the output stays finite, the value read back
// from the plug-in is the one it had (NaN) or the value kept within 0..1, and the saved state holds
// the same. path is the plug-in file the instance was loaded from. Returns the process exit code.
int checkInvalidParameterValues (juce::AudioPluginInstance& instance, const juce::String& path);
