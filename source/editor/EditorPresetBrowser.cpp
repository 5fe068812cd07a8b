#include "PluginEditor.h"

// The preset index on disk, the preset browser under the name button and the two arrows.
// Every command rescans first, so each works on the folders as they are at the moment of the click.

void QuillonAudioProcessorEditor::scanPresetFolders()
{
    for (int k = 0; k < numPresetLists; ++k)
    {
        presetFileLists[k].clear();
        presetFileCounts[k] = 0;
    }

    const juce::File presetsFolder (audioProcessor.presetsFolder);

    // Every sub-folder is kept, but only the first 49 get a list of their own.
    presetSubFolders = PresetFiles::findCategoryFolders (presetsFolder);
    presetSubFolderCount = juce::jmin (PresetFiles::maxCategoryFolders, presetSubFolders.size());

    const auto list = [this] (int k, const juce::File& folder)
    {
        presetFileLists[k] = PresetFiles::findPresetFiles (folder);
        presetFileCounts[k] = presetFileLists[k].size();
    };

    list (PresetFiles::presetsFolderList, presetsFolder);

    for (int k = 0; k < presetSubFolderCount; ++k)
        list (k, presetSubFolders[k]);
}

//==============================================================================
void QuillonAudioProcessorEditor::showPresetBrowser()
{
    showMenu (createPresetBrowserMenu(),
              [] (QuillonAudioProcessorEditor& editor, int itemId) { editor.applyPresetBrowserChoice (itemId); });
}

juce::PopupMenu QuillonAudioProcessorEditor::createPresetBrowserMenu()
{
    scanPresetFolders();
    const PresetFiles::Sequence sequence (presetFileCounts);
    constexpr const char* noPresets = "No Presets";

    // Item ids are global indices plus one; several items may be ticked when folders share a name.
    const auto addPresets = [this, &sequence] (juce::PopupMenu& menu, int k)
    {
        for (int j = 0; j < presetFileCounts[k]; ++j)
        {
            const auto name = presetFileLists[k][j].getFileNameWithoutExtension();
            menu.addItem (sequence.start[k] + j + 1, name, true, name == audioProcessor.presetName);
        }
    };

    juce::PopupMenu menu;
    menu.setLookAndFeel (&buttonLookAndFeel);

    if (sequence.total == 0)
        menu.addItem (1, noPresets, false, false);

    for (int k = 0; k < presetSubFolderCount; ++k)
    {
        juce::PopupMenu category;

        if (presetFileCounts[k] == 0)
            category.addItem (1, noPresets, false, false);

        addPresets (category, k);
        menu.addSubMenu (presetSubFolders[k].getFileNameWithoutExtension(), category);
    }

    addPresets (menu, PresetFiles::presetsFolderList);
    return menu;
}

void QuillonAudioProcessorEditor::applyPresetBrowserChoice (int itemId)
{
    // The ids index the scan that built the menu; nothing rescans while the menu is open.
    const PresetFiles::Sequence sequence (presetFileCounts);
    const int index = itemId - 1;
    const int k = sequence.listHolding (index);

    if (k < 0)
        return;

    loadPreset (presetFileLists[k][index - sequence.start[k]]);
    audioProcessor.presetModified = false;
    updatePresetNameButton (false);
    audioProcessor.presetFolderIndex = k;
    audioProcessor.presetIndex = index;
}

void QuillonAudioProcessorEditor::stepPreset (int step)
{
    scanPresetFolders();
    const PresetFiles::Sequence sequence (presetFileCounts);

    // presetIndex may come from a project saved with other folders; stepping in 64 bits cannot
    // overflow, and the wrap brings any value back into the sequence.
    auto index = (juce::int64) audioProcessor.presetIndex + step;

    if (index >= sequence.total)
        index = 0;

    if (index < 0)
        index = sequence.total - 1;

    audioProcessor.presetIndex = (int) index;

    if (sequence.total == 0)
        return;

    const int k = sequence.listHolding ((int) index);
    loadPreset (presetFileLists[k][(int) index - sequence.start[k]]);
    audioProcessor.presetModified = false;
    updatePresetNameButton (false);
    audioProcessor.presetFolderIndex = k;
}
