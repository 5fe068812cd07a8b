#pragma once

#include <juce_core/juce_core.h>

// Where preset files live and in which order they are listed. Pure file-system code, apart from
// any window, so that the naming rules can be checked on their own.
namespace PresetFiles
{
    // Category sub-folders in use, and the list index (and presetFolderIndex) that stands for the
    // "Presets" folder itself.
    constexpr int maxCategoryFolders = 49;
    constexpr int presetsFolderList = 49;
    constexpr int numLists = 50;

    // The file name of a preset: its name without the characters that a Windows file name cannot
    // hold, plus ".txt". The result never names another folder: no separator, no drive, never "."
    // or "..", no device name such as "CON" (prefixed with "_"), and short enough to be written
    // together with the temporary file that a safe write makes next to it.
    juce::String fileNameFor (const juce::String& presetName);

    // The preset's file directly inside folder, whatever the name. Built without
    // File::getChildFile, which reads a leading "~" as a home folder and leading dots as steps up.
    juce::File fileFor (const juce::File& folder, const juce::String& presetName);

    // A file chosen in a save dialog, with ".txt" added unless its name already ends with it, in
    // any letter case (the folder scan lists those too).
    juce::File withPresetExtension (const juce::File& chosen);

    // The direct sub-folders of presetsFolder, hidden ones included, in natural order ignoring case.
    juce::Array<juce::File> findCategoryFolders (const juce::File& presetsFolder);

    // The "*.txt" files directly inside folder, hidden ones included, in natural order ignoring case.
    juce::Array<juce::File> findPresetFiles (const juce::File& folder);

    // One global numbering over the 50 lists, in list order: list k starts where list k - 1 ends.
    struct Sequence
    {
        explicit Sequence (const int (&counts)[numLists]) noexcept;

        // The list that holds the preset of this global index, or -1 outside 0 .. total - 1.
        int listHolding (int globalIndex) const noexcept;

        int start[numLists] = {};
        int end[numLists] = {};
        int total = 0;
    };
}

// Orders preset files (and category folders) by name: runs of digits by their value, letter case
// ignored, so "Bass 9.txt" comes before "Bass 10.txt" and "lead.txt" equals "Lead.txt".
class PresetFileComparator
{
public:
    int compareElements (const juce::File& first, const juce::File& second) const;
};
