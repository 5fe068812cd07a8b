#pragma once

#include <juce_core/juce_core.h>

// How the plug-in writes its XML files (preset files and "Setting.xml"): no DTD, UTF-8 named in
// the declaration, attributes wrapped once a line passes 60 characters, CR LF line ends.
inline juce::XmlElement::TextFormat xmlFileFormat()
{
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return format;
}
