#include "UntrustedXml.h"

#include <cstring>
#include <utility>

namespace
{
    bool isSpace (char c) noexcept      { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    bool isDigit (char c) noexcept      { return c >= '0' && c <= '9'; }
    bool isNameStart (char c) noexcept  { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }
    bool isNameChar (char c) noexcept   { return isNameStart (c) || isDigit (c) || c == '-' || c == '.'; }

    bool startsWith (const char* text, const char* prefix) noexcept
    {
        return std::strncmp (text, prefix, std::strlen (prefix)) == 0;
    }

    // Walks a NUL-terminated document the way juce::XmlDocument reads a well-formed one, building
    // nothing, and refuses every construct that makes JUCE's reading costly or unsafe: a DTD
    // (and with it every named entity but the predefined ones), markup it would recover from
    // in surprising ways, and nesting deeper than maxElementDepth. Text after the root element
    // is not looked at; JUCE ignores it too.
    class MarkupCheck
    {
    public:
        explicit MarkupCheck (const char* text) noexcept  : p (text) {}

        bool documentIsAcceptable()
        {
            if (! skipMiscellany() || *p != '<')
                return false;

            int depth = 0;

            for (;;)
            {
                ++p; // the '<' of a start tag

                bool isEmptyElement = false;

                if (! readStartTag (isEmptyElement))
                    return false;

                if (isEmptyElement)
                {
                    if (depth == 0)
                        return true;
                }
                else if (++depth > UntrustedXml::maxElementDepth)
                {
                    return false;
                }

                if (! readContentUpToChildOrEnd (depth))
                    return false;

                if (depth == 0)
                    return true;
            }
        }

    private:
        const char* p;

        // Whitespace, comments and processing instructions (the XML declaration among them).
        bool skipMiscellany()
        {
            for (;;)
            {
                while (isSpace (*p))
                    ++p;

                const auto skipped = skipSection (false);

                if (skipped != Skipped::section)
                    return skipped == Skipped::nothing;
            }
        }

        enum class Skipped { nothing, section, unterminated };

        // A comment, a processing instruction or, in content, a CDATA section at p.
        Skipped skipSection (bool inContent)
        {
            static constexpr std::pair<const char*, const char*> sections[] {
                { "<!--", "-->" }, { "<?", "?>" }, { "<![CDATA[", "]]>" }
            };

            for (size_t i = 0; i < (inContent ? 3u : 2u); ++i)
                if (startsWith (p, sections[i].first))
                    return skipPast (p + std::strlen (sections[i].first), sections[i].second) ? Skipped::section
                                                                                                : Skipped::unterminated;

            return Skipped::nothing;
        }

        bool skipPast (const char* from, const char* terminator)
        {
            const auto* found = std::strstr (from, terminator);

            if (found == nullptr)
                return false;

            p = found + std::strlen (terminator);
            return true;
        }

        bool skipSpaces()
        {
            const auto* start = p;

            while (isSpace (*p))
                ++p;

            return p != start;
        }

        bool readName()
        {
            if (! isNameStart (*p))
                return false;

            while (isNameChar (*p))
                ++p;

            return true;
        }

        // The predefined entities and numeric references to characters that exist; JUCE expands
        // anything else through the DTD, or re-parses the name as markup.
        bool readReference()
        {
            ++p; // '&'

            for (auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                if (startsWith (p, name))
                {
                    p += std::strlen (name);
                    return true;
                }
            }

            if (*p != '#')
                return false;

            ++p;
            const bool isHex = (*p == 'x');

            if (isHex)
                ++p;

            juce::uint32 code = 0;
            int numDigits = 0;

            for (;; ++p)
            {
                const int digit = isHex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                                        : (isDigit (*p) ? *p - '0' : -1);

                if (digit < 0)
                    break;

                if (++numDigits > 7)
                    return false;

                code = code * (isHex ? 16u : 10u) + (juce::uint32) digit;
            }

            if (numDigits == 0 || *p != ';')
                return false;

            ++p;
            return code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        }

        // After the '<': name, attributes, then '>' or "/>".
        bool readStartTag (bool& isEmptyElement)
        {
            if (! readName())
                return false;

            for (;;)
            {
                const bool hadSpace = skipSpaces();

                if (p[0] == '/' && p[1] == '>')
                {
                    p += 2;
                    isEmptyElement = true;
                    return true;
                }

                if (*p == '>')
                {
                    ++p;
                    isEmptyElement = false;
                    return true;
                }

                if (! hadSpace || ! readName())
                    return false;

                skipSpaces();

                if (*p != '=')
                    return false;

                ++p;
                skipSpaces();

                const char quote = *p;

                if (quote != '"' && quote != '\'')
                    return false;

                ++p;

                while (*p != quote)
                {
                    if (*p == 0 || *p == '<')
                        return false;

                    if (*p == '&')
                    {
                        if (! readReference())
                            return false;
                    }
                    else
                    {
                        ++p;
                    }
                }

                ++p;
            }
        }

        // Text, comments, CDATA and end tags, until the next child's start tag (p left on its
        // '<') or the end tag that brings depth to 0.
        bool readContentUpToChildOrEnd (int& depth)
        {
            for (;;)
            {
                if (*p == 0)
                    return false;

                if (*p == '&')
                {
                    if (! readReference())
                        return false;

                    continue;
                }

                if (*p != '<')
                {
                    ++p;
                    continue;
                }

                const auto skipped = skipSection (true);

                if (skipped == Skipped::unterminated)
                    return false;

                if (skipped == Skipped::section)
                    continue;

                if (p[1] == '/')
                {
                    p += 2;

                    if (! readName())
                        return false;

                    skipSpaces();

                    if (*p != '>')
                        return false;

                    ++p;

                    if (--depth == 0)
                        return true;
                }
                else
                {
                    return true;
                }
            }
        }
    };
}

namespace UntrustedXml
{
    std::unique_ptr<juce::XmlElement> parse (const void* utf8Text, size_t numBytes)
    {
        if (utf8Text == nullptr || numBytes == 0 || numBytes > maxTextBytes)
            return {};

        const auto* bytes = static_cast<const char*> (utf8Text);

        if (! juce::CharPointer_UTF8::isValidString (bytes, (int) numBytes))
            return {};

        // Everything from here on stops at the first zero byte, as JUCE's parser does.
        const auto text = juce::String::fromUTF8 (bytes, (int) numBytes);

        if (! MarkupCheck (text.toRawUTF8()).documentIsAcceptable())
            return {};

        // Parsed from a string, JUCE has no file to resolve anything against.
        return juce::parseXML (text);
    }

    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
    {
        if (! file.existsAsFile())
            return {};

        juce::FileInputStream in (file);

        if (! in.openedOk())
            return {};

        // One byte more than allowed tells a file that is too large from one that just fits.
        juce::MemoryBlock data;
        in.readIntoMemoryBlock (data, (ssize_t) maxTextBytes + 1);

        if (data.getSize() > maxTextBytes)
            return {};

        const auto* bytes = static_cast<const char*> (data.getData());
        size_t size = data.getSize();

        if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
        {
            bytes += 3;
            size -= 3;
        }

        return parse (bytes, size);
    }
}
