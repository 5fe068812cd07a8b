#pragma once

#include <juce_core/juce_core.h>

// The class IDs that a VST3 module's factory lists, in its order, printed as the VST3 SDK prints
// them (32 hex digits). The printed form is the same on every platform, while the bytes are not:
// Windows lays out the first eight COM-style, so JUCE's host hashes them to another
// PluginDescription::deprecatedUid there. path is the bundle (any binary of it that loads into
// this process) or, as JUCE's host takes it on Windows, the binary itself. Empty when the module
// does not load.
juce::StringArray vst3ClassIds (const juce::String& path);
