#include "PluginProcessor.h"

//==============================================================================
juce::File QuillonAudioProcessor::getDataFolder() const
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile (companyName)
               .getChildFile (productName);
}

void QuillonAudioProcessor::createPresetsFolder()
{
    const auto folder = getDataFolder().getChildFile ("Presets");

    if (! folder.isDirectory())
        folder.createDirectory();

    presetsFolder = folder.getFullPathName();
}

void QuillonAudioProcessor::readSettingsFile()
{
    const auto file = getDataFolder().getChildFile ("Setting.xml");

    if (! file.existsAsFile())
        return;

    const auto xml = juce::parseXML (file.loadFileAsString());

    if (xml == nullptr || ! xml->hasTagName ("Setting") || ! xml->hasAttribute ("Scaling"))
        return;

    // The editor can lay out only these two scales; anything else is taken as 1.
    const int scale = xml->getIntAttribute ("Scaling");
    uiScale = (scale == 2) ? 2 : 1;
}

//==============================================================================
void QuillonAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
    {
        xml->setAttribute ("PresetName", presetName);
        xml->setAttribute ("PresetFolder", presetFolderIndex);
        xml->setAttribute ("PresetID", presetIndex);
        copyXmlToBinary (*xml, destData);
    }
}

void QuillonAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
    {
        if (xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        {
            parameters.replaceState (juce::ValueTree::fromXml (*xml));
            presetName = xml->getStringAttribute ("PresetName");
            if (xml->hasAttribute ("PresetFolder")) presetFolderIndex = xml->getIntAttribute ("PresetFolder");
            if (xml->hasAttribute ("PresetID"))     presetIndex = xml->getIntAttribute ("PresetID");
        }

        presetModified = false;
        presetModifiedChanged = true;
    }

    undoManager.clearUndoHistory();
    undoManager.beginNewTransaction();
}

void QuillonAudioProcessor::resetPreset() {}
void QuillonAudioProcessor::loadPresetFile (juce::File) {}
bool QuillonAudioProcessor::savePresetFile (juce::File) { return false; }
