/*
 * Feeds literal XML texts to UntrustedXml::parse and checks whether it yields an element tree or
 * null. Accepted texts must also serialise exactly as JUCE's own parser's result does, while
 * refused ones need only give null. Most cases are strings that pass through parseText, but
 * malformed UTF-8, a null pointer and an embedded zero byte go to the parser directly, with an
 * explicit byte count.
 */
#include <gtest/gtest.h>

#include "engine/UntrustedXml.h"

namespace
{
    std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
    {
        // The count is in UTF-8 bytes, without the terminating zero, so it differs from length()
        // once the text holds non-ASCII characters.
        return UntrustedXml::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // Gives depth opening tags, then as many closing ones: nested (2) is <a><a></a></a>.
    juce::String nested (int depth)
    {
        return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
    }
}

TEST (UntrustedXml, readsEveryWellFormedDocumentOfOursAlike)
{
    struct Case
    {
        const char* name;
        juce::String text;
        juce::String expectedRootAttribute;
    };

    // The root counts as a level, so the last case wraps maxElementDepth - 1 elements to land
    // exactly on the limit.
    const Case cases[] = {
        { "bare element",           "<R a=\"x\"/>", "x" },
        { "declaration and blanks", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<R a=\"x\">\r\n  <C/>\r\n</R>\r\n", "x" },
        { "comments, PI and CDATA", "<!-- c --><R a='x'><?pi?><!-- <C> --><![CDATA[<not an element>]]>text</R>", "x" },
        { "character references",   "<R a=\"&lt;&gt;&amp;&quot;&apos;&#228;&#x1F600;\"/>", juce::String::fromUTF8 ("<>&\"'\xc3\xa4\xf0\x9f\x98\x80") },
        { "text after the root",    "<R a=\"x\"/> <<< anything", "x" },
        { "as deep as allowed",     "<R a=\"x\">" + nested (UntrustedXml::maxElementDepth - 1) + "</R>", "x" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto xml = parseText (c.text);
        // ASSERT leaves the test at once, since the lines below dereference xml.
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "R");
        EXPECT_EQ (xml->getStringAttribute ("a"), c.expectedRootAttribute);
        EXPECT_EQ (juce::parseXML (c.text)->toString(), xml->toString());
    }
}

TEST (UntrustedXml, refusesWhatCouldReadFilesExhaustMemoryOrOverflowTheStack)
{
    // Here the root encloses maxElementDepth further elements, one level more than the accepted
    // case above.
    const std::pair<const char*, juce::String> cases[] = {
        { "empty",                    "" },
        { "DTD",                      "<!DOCTYPE R [<!ENTITY e \"x\">]><R a=\"&e;\"/>" },
        { "external DTD",             "<!DOCTYPE R SYSTEM \"/etc/passwd\"><R/>" },
        { "unknown entity",           "<R>&e;</R>" },
        { "entity name as markup",    "<R>&<C><C><C>;</R>" },
        { "reference to nothing",     "<R a=\"&#0;\"/>" },
        { "beyond Unicode",           "<R a=\"&#x110000;\"/>" },
        { "lone surrogate",           "<R a=\"&#xD800;\"/>" },
        { "unterminated reference",   "<R a=\"&amp\"/>" },
        { "markup in an attribute",   "<R a=\"<C>\"/>" },
        { "unquoted attribute",       "<R a=x/>" },
        { "unterminated quote",       "<R a=\"x/>" },
        { "unclosed root",            "<R><C/>" },
        { "unterminated comment",     "<R><!-- </R>" },
        { "one level too deep",       "<R>" + nested (UntrustedXml::maxElementDepth) + "</R>" },
        { "deeply nested",            juce::String::repeatedString ("<a>", 100000) },
        { "not XML",                  "Scaling=2" },
    };

    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (parseText (text), nullptr);
    }

    // 0xC4 opens a two-byte UTF-8 sequence, but x is no continuation byte.
    const char notUtf8[] = "<R a=\"\xc4x\"/>";
    EXPECT_EQ (UntrustedXml::parse (notUtf8, sizeof (notUtf8) - 1), nullptr);
    EXPECT_EQ (UntrustedXml::parse (nullptr, 10), nullptr);
}

TEST (UntrustedXml, readsUpToItsSizeLimitAndNoFurther)
{
    auto padded = [] (size_t totalBytes)
    {
        const juce::String element ("<R a=\"x\"/>");
        // The element is ASCII, so its length of 10 is also its byte count; totalBytes must be at
        // least that.
        return element + juce::String::repeatedString (" ", (int) (totalBytes - (size_t) element.length()));
    };

    EXPECT_NE (parseText (padded (UntrustedXml::maxTextBytes)), nullptr);
    EXPECT_EQ (parseText (padded (UntrustedXml::maxTextBytes + 1)), nullptr);

    // A zero byte ends the text, as it does for JUCE's own reading.
    const char withZero[] = "<R a=\"x\"/>\0\xff\xff";
    // 0xFF never occurs in UTF-8, so success shows that bytes after the zero are not validated.
    EXPECT_NE (UntrustedXml::parse (withZero, sizeof (withZero) - 1), nullptr);
}
