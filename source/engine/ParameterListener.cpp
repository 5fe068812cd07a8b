#include "PluginProcessor.h"

void QuillonAudioProcessor::parameterChanged (const juce::String&, float)
{
    presetModified = true;
    presetModifiedChanged = true;
}

void QuillonAudioProcessor::updateAllFromParameters()
{
    presetModified = false;
    presetModifiedChanged = true;
}
