#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Parsing of XML that comes from outside the plug-in: host chunks, preset files and the settings
// file. juce::XmlDocument resolves DTD entities against the file system when it parses a file,
// expands entities recursively, and recurses once per element level, so a crafted document can
// read other files, exhaust memory or overflow the stack. The text is therefore checked before
// JUCE parses it (always from a string): valid UTF-8, bounded in size, well-formed markup without
// a DTD, only predefined or numeric character references, and elements nested only a few levels.
// Anything else gives no element.
namespace UntrustedXml
{
    // Far above any document the plug-in writes (a few kB).
    inline constexpr size_t maxTextBytes = 1 << 20;

    // The plug-in's documents nest two levels (root and "PARAM").
    inline constexpr int maxElementDepth = 16;

    std::unique_ptr<juce::XmlElement> parse (const void* utf8Text, size_t numBytes);

    // Reads at most maxTextBytes (device files and other endless sources included); a leading
    // UTF-8 byte-order mark is skipped. No element when the file is missing or unreadable.
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
}
