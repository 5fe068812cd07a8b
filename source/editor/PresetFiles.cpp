#include "PresetFiles.h"

namespace
{
    constexpr const char* presetExtension = ".txt";

    // File systems allow 255 bytes per name; a safe write first creates
    // "<name>_temp<8 hex digits>.txt" beside the target, so the name keeps room for that suffix.
    constexpr int maxStemBytes = 200;

    bool isForbiddenInFileName (juce::juce_wchar c) noexcept
    {
        return c < 32 || c == 127 || juce::CharPointer_ASCII ("\\/:*?\"<>|").indexOf (c) >= 0;
    }

    // Windows opens a device, not a file, for these names, whatever follows the first dot.
    bool isDeviceName (const juce::String& stem)
    {
        const auto base = stem.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();

        if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
            return true;

        return base.length() == 4
            && (base.startsWith ("COM") || base.startsWith ("LPT"))
            && juce::String (juce::CharPointer_UTF8 ("0123456789\xc2\xb9\xc2\xb2\xc2\xb3")).containsChar (base[3]);
    }

    juce::String stemFor (const juce::String& presetName)
    {
        juce::String stem;
        int bytes = 0;

        for (auto p = presetName.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (isForbiddenInFileName (c))
                continue;

            bytes += (int) juce::CharPointer_UTF8::getBytesRequiredFor (c);

            if (bytes > maxStemBytes)
                break;

            stem += c;
        }

        if (isDeviceName (stem))
            stem = "_" + stem;

        return stem;
    }

    juce::Array<juce::File> findSorted (const juce::File& folder, int whatToLookFor, const char* wildcard)
    {
        auto found = folder.findChildFiles (whatToLookFor, false, wildcard);
        PresetFileComparator comparator;
        found.sort (comparator, false);
        return found;
    }
}

//==============================================================================
juce::String PresetFiles::fileNameFor (const juce::String& presetName)
{
    return stemFor (presetName) + presetExtension;
}

juce::File PresetFiles::fileFor (const juce::File& folder, const juce::String& presetName)
{
    if (folder == juce::File())
        return {};

    // The name holds no separator and never equals "." or "..", so the path parser keeps it as
    // one last element of the folder's path.
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + fileNameFor (presetName));
    jassert (file.getParentDirectory() == folder);
    return file;
}

juce::File PresetFiles::withPresetExtension (const juce::File& chosen)
{
    // The scan's "*.txt" ignores letter case, on every platform.
    if (chosen == juce::File() || chosen.getFileName().endsWithIgnoreCase (presetExtension))
        return chosen;

    return juce::File (chosen.getFullPathName() + presetExtension);
}

juce::Array<juce::File> PresetFiles::findCategoryFolders (const juce::File& presetsFolder)
{
    // Directory listings come in no fixed order on most file systems; sorting keeps categories,
    // and the folder index stored with a project, in the same place from one scan to the next.
    return findSorted (presetsFolder, juce::File::findDirectories, "*");
}

juce::Array<juce::File> PresetFiles::findPresetFiles (const juce::File& folder)
{
    return findSorted (folder, juce::File::findFiles, "*.txt");
}

//==============================================================================
PresetFiles::Sequence::Sequence (const int (&counts)[numLists]) noexcept
{
    for (int k = 0; k < numLists; ++k)
    {
        start[k] = total;
        total += juce::jmax (0, counts[k]);
        end[k] = total;
    }
}

int PresetFiles::Sequence::listHolding (int globalIndex) const noexcept
{
    for (int k = 0; k < numLists; ++k)
        if (start[k] <= globalIndex && globalIndex < end[k])
            return k;

    return -1;
}

//==============================================================================
int PresetFileComparator::compareElements (const juce::File& first, const juce::File& second) const
{
    return first.getFileName().compareNatural (second.getFileName(), false);
}
