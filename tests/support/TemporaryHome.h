#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Points HOME (and with it JUCE's user application-data folder, $HOME/.config on Linux) at a fresh
// temporary folder for the lifetime of the object, so tests never touch the user's own files.
class TemporaryHome
{
public:
    TemporaryHome()
        : previous (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "")
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        ::setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

    // Velmora/Kadro, the plug-in's data folder under this home.
    juce::File getDataFolder() const
    {
        return folder.getChildFile (".config").getChildFile ("Velmora").getChildFile ("Kadro");
    }

private:
    juce::String previous;
    juce::File folder { juce::File::createTempFile ("kadro-home") };
};
