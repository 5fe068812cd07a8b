/*
 * Saves, alters and restores host chunks and checks what the processor holds afterwards. A typical
 * test takes the document of a second processor with distinct values, edits it as text or XML,
 * wraps it with chunkAround and restores it. A chunk is a four-byte marker, a little-endian
 * length, the text and a zero byte, so the text starts at offset 8 and has 9 bytes around it.
 * Three outcomes are told apart: an unreadable chunk clears only the undo history, a readable
 * document with another root also resets the modified mark, and a matching one replaces the
 * values.
 */
#include "StateFixture.h"

#include <limits>
#include <set>

namespace
{
    class HostState : public StateFixture
    {
    protected:
        // The state of a processor whose every value differs from its default.
        juce::String documentWithDistinctValues()
        {
            // A separate processor, so the fixture's own keeps its defaults and a later restore
            // has something to change.
            QuillonAudioProcessor source;
            setValues (source, distinctValues());
            source.presetName = "Warm Bass";
            source.presetFolderIndex = 7;
            source.presetIndex = 23;
            return textOf (stateOf (source));
        }

        static std::unique_ptr<juce::XmlElement> parseChunk (const juce::MemoryBlock& chunk)
        {
            return juce::parseXML (textOf (chunk));
        }
    };

    // Records which parameters reached the tree's listeners, and on which thread.
    struct ChangeRecorder : juce::AudioProcessorValueTreeState::Listener
    {
        explicit ChangeRecorder (juce::AudioProcessorValueTreeState& s) : state (s)
        {
            for (auto* id : ParamID::hostOrder)
                state.addParameterListener (id, this);
        }

        // The tree keeps plain pointers to its listeners, so they must be removed before this
        // object goes. A recorder therefore has to be declared after the processor it watches, to
        // be destroyed first.
        ~ChangeRecorder() override
        {
            for (auto* id : ParamID::hostOrder)
                state.removeParameterListener (id, this);
        }

        void parameterChanged (const juce::String& id, float) override
        {
            changed.insert (id);
            // Stays false after a single call from another thread. Neither this flag nor the set
            // is locked, so the recorder suits changes made from one thread at a time.
            allOnMessageThread = allOnMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        }

        juce::AudioProcessorValueTreeState& state;
        std::set<juce::String> changed;
        bool allOnMessageThread = true;
    };
}

TEST_F (HostState, freshChunkIsJucesXmlBlockAroundTheParameterDocument)
{
    const auto chunk = stateOf (processor);
    const auto* bytes = static_cast<const juce::uint8*> (chunk.getData());
    ASSERT_GT (chunk.getSize(), 9u);

    // The marker 0x21324356 with its lowest byte first.
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // The length covers the text alone, without the 8 header bytes and the closing zero: a chunk
    // of 509 bytes would state 500.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto text = textOf (chunk);
    EXPECT_EQ ((size_t) text.getNumBytesAsUTF8(), chunk.getSize() - 9);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KadroParameterTree "));

    const auto xml = parseChunk (chunk);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "KadroParameterTree");
    EXPECT_EQ (xml->getStringAttribute ("PresetName"), "Default");
    EXPECT_EQ (xml->getStringAttribute ("PresetFolder"), "49");
    EXPECT_EQ (xml->getStringAttribute ("PresetID"), "-1");
    EXPECT_EQ (xml->getNumChildElements(), ParamID::count);

    for (auto* id : ParamID::hostOrder)
    {
        SCOPED_TRACE (id);
        auto* param = xml->getChildByAttribute ("id", id);
        ASSERT_NE (param, nullptr);
        EXPECT_EQ (param->getTagName(), "PARAM");
        ASSERT_TRUE (param->hasAttribute ("value"));
        EXPECT_EQ ((float) param->getDoubleAttribute ("value"),
                   processor.parameters.getParameter (id)->getDefaultValue());
    }
}

TEST_F (HostState, restoreBringsBackEveryValueThePresetNameAndBothIndices)
{
    setValues (processor, distinctValues());
    // Needs both XML escaping and UTF-8 to survive the round trip: an umlaut, an ampersand, quotes
    // and angle brackets.
    processor.presetName = juce::String::fromUTF8 ("Wärme & \"Tiefe\" <1>");
    processor.presetFolderIndex = 7;
    processor.presetIndex = 23;
    const auto chunk = stateOf (processor);

    QuillonAudioProcessor other;
    leaveUndoHistory (other);
    // Both flags start opposite to what the restore must leave, so the checks pass only if it
    // writes them.
    other.presetModified = true;
    other.presetModifiedChanged = false;
    ChangeRecorder recorder (other.parameters);

    restore (other, chunk);

    EXPECT_EQ (valuesOf (other), distinctValues());
    EXPECT_EQ (other.presetName, processor.presetName);
    EXPECT_EQ (other.presetFolderIndex, 7);
    EXPECT_EQ (other.presetIndex, 23);
    EXPECT_FALSE (other.presetModified.load());
    EXPECT_TRUE (other.presetModifiedChanged.load());
    EXPECT_FALSE (other.undoManager.canUndo());
    EXPECT_FALSE (other.undoManager.canRedo());

    // Every changed parameter went through the listener, on the thread that restored.
    EXPECT_EQ (recorder.changed.size(), (size_t) ParamID::count);
    EXPECT_TRUE (recorder.allOnMessageThread);

    // Saved again, the restored state is the same chunk.
    EXPECT_EQ (stateOf (other), chunk);
}

TEST_F (HostState, valueChangedJustBeforeSavingIsInTheChunk)
{
    auto valueIn = [] (const juce::MemoryBlock& chunk, const char* id)
    {
        const auto xml = parseChunk (chunk);
        auto* param = xml != nullptr ? xml->getChildByAttribute ("id", id) : nullptr;
        // -1 stands for a missing document, parameter or attribute. The values expected here are
        // all positive, so it cannot match one by accident.
        return param != nullptr && param->hasAttribute ("value") ? (float) param->getDoubleAttribute ("value") : -1.0f;
    };

    // No message-loop turn between the change and the save.
    processor.parameters.getParameter (ParamID::mix)->setValueNotifyingHost (0.25f);
    // JUCE's parameter tree copies changed values into its ValueTree from a timer, so a save that
    // did not flush them first would still hold the old value.
    EXPECT_EQ (valueIn (stateOf (processor), ParamID::mix), 0.25f);

    // Also right after the whole tree was replaced by a restore.
    restore (processor, chunkAround (documentWithDistinctValues()));
    processor.parameters.getParameter (ParamID::input)->setValueNotifyingHost (0.75f);
    const auto chunk = stateOf (processor);

    auto expected = distinctValues();
    // Only this entry departs from the restored document, so the loop also shows that the 0.25 set
    // earlier for mix was overwritten.
    expected[ParamID::input] = 0.75f;

    for (auto* id : ParamID::hostOrder)
        EXPECT_EQ (valueIn (chunk, id), expected[id]) << id;
}

TEST_F (HostState, acceptsTheRootNameInAnyLetterCase)
{
    const auto document = documentWithDistinctValues();

    for (auto* name : { "kadroparametertree", "KADROPARAMETERTREE", "kadroParameterTREE" })
    {
        SCOPED_TRACE (name);
        QuillonAudioProcessor other;
        // The replacement hits the opening and the closing tag, which keeps the document well
        // formed.
        restore (other, chunkAround (document.replace ("KadroParameterTree", name)));

        EXPECT_EQ (valuesOf (other), distinctValues());
        EXPECT_EQ (other.presetName, "Warm Bass");
        EXPECT_EQ (other.presetIndex, 23);
    }
}

TEST_F (HostState, unreadableChunksChangeNothingButTheUndoHistory)
{
    const auto document = documentWithDistinctValues();
    const auto valid = chunkAround (document);

    auto withMagic = [&] (juce::uint32 magic)
    {
        auto block = valid;
        static_cast<juce::uint32*> (block.getData())[0] = juce::ByteOrder::swapIfBigEndian (magic);
        return block;
    };

    auto randomBytes = [] (size_t size, bool withValidHeader)
    {
        juce::MemoryBlock block (size);
        juce::Random random (1234);
        random.fillBitsRandomly (block.getData(), size);

        if (withValidHeader)
        {
            static_cast<juce::uint32*> (block.getData())[0] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356);
            // The stated length fits the block, 4087 for 4096 bytes, so the refusal has to come
            // from the text and not from the header.
            static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) size - 9);
        }

        return block;
    };

    auto notUtf8 = [&]
    {
        auto block = valid;
        // indexOf counts characters, and 8 skips the header. The sum is a byte position only
        // because the text before the name is ASCII. The byte 0xff never occurs in UTF-8.
        const auto at = (size_t) document.indexOf ("Warm") + 8;
        static_cast<char*> (block.getData())[at] = (char) 0xff;
        return block;
    };

    auto headerOnly = chunkAround ("");
    // Cuts off the closing zero so that the bare header is left; its length field then claims 10
    // bytes of text that do not exist.
    headerOnly.setSize (8);
    static_cast<juce::uint32*> (headerOnly.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 10);

    auto truncated = valid;
    // The length field keeps the full length while the text breaks off inside the XML.
    truncated.setSize (valid.getSize() / 2);

    // About 900,000 bytes of unclosed tags, below the 1,048,576 spaces of the padding, so this
    // case tests depth and not size. The padding sits in a comment, which leaves that document
    // valid apart from its size.
    const auto nesting = juce::String::repeatedString ("<a>", 300000);
    const auto padding = "<!--" + juce::String::repeatedString (" ", 1 << 20) + "-->";

    // The entity names a file that exists and holds a usable element, so the load cannot fail
    // merely because the file was missing.
    const auto secret = home.getFolder().getChildFile ("secret.xml");
    ASSERT_TRUE (secret.replaceWithText ("<PARAM id=\"Mix\" value=\"0.1\"/>"));
    const auto entity = "<?xml version=\"1.0\"?><!DOCTYPE KadroParameterTree [<!ENTITY x SYSTEM \""
                        + secret.getFullPathName() + "\">]>" + document.fromFirstOccurrenceOf ("?>", false, false)
                                                                       .replace ("</KadroParameterTree>", "&x;</KadroParameterTree>");

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty",                      {} },
        { "8 bytes",                    headerOnly },
        { "random bytes",               randomBytes (4096, false) },
        { "random text",                randomBytes (4096, true) },
        { "another magic number",       withMagic (0x21324357) },
        { "length field 0",             chunkAround (document, 0) },
        { "negative length field",      chunkAround (document, 0x80000001u) },
        { "truncated",                  truncated },
        { "not UTF-8",                  notUtf8() },
        { "deeply nested",              chunkAround ("<KadroParameterTree>" + nesting) },
        { "over a megabyte",            chunkAround (document.replaceFirstOccurrenceOf ("<PARAM", padding + "<PARAM")) },
        { "external entity",            chunkAround (entity) },
    };

    for (const auto& [name, chunk] : cases)
    {
        SCOPED_TRACE (name);
        // The binding is captured under a new name because C++17 does not let a lambda capture a
        // structured binding directly.
        expectOnlyTheUndoHistoryCleared ([&, &c = chunk] { restore (processor, c); });
    }

    SCOPED_TRACE ("no data");
    expectOnlyTheUndoHistoryCleared ([&] { processor.setStateInformation (nullptr, 100); });
}

TEST_F (HostState, chunkOfAnotherDocumentKeepsTheValuesAndClearsTheModifiedMark)
{
    const auto chunk = chunkAround (documentWithDistinctValues().replace ("KadroParameterTree", "OtherParameterTree"));
    processor.presetModified = true;
    processor.presetModifiedChanged = false;
    leaveUndoHistory (processor);
    const auto before = valuesOf (processor);

    restore (processor, chunk);

    EXPECT_EQ (valuesOf (processor), before);
    EXPECT_EQ (processor.presetName, "Default");
    EXPECT_EQ (processor.presetIndex, -1);
    // Here a readable document differs from a broken chunk: it counts as a finished load even
    // though no value was taken, so the mark is cleared and the change is announced.
    EXPECT_FALSE (processor.presetModified.load());
    EXPECT_TRUE (processor.presetModifiedChanged.load());
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (HostState, lengthFieldBeyondTheDataReadsTheDataThatIsThere)
{
    const auto document = documentWithDistinctValues();
    // The reader has to stop at the real end of the data. Unlike the truncated case, the whole
    // document is there, so the load succeeds.
    restore (processor, chunkAround (document, (juce::uint32) document.getNumBytesAsUTF8() + 1000));

    EXPECT_EQ (valuesOf (processor), distinctValues());
    EXPECT_EQ (processor.presetName, "Warm Bass");
}

TEST_F (HostState, presetPositionsFromAChunkStayWithinTheirRanges)
{
    struct Case
    {
        const char* folder;
        const char* id;
        int expectedFolder, expectedId;
    };

    // Folders are held within 0 to 49 and ids within -1 to the largest int less one. Numbers too
    // big for an int must not wrap: cut to 32 bits, 4294967299 would become folder 3 and
    // 4294967295 would become id -1. Text is read up to its first non-digit, so "3 folders" gives
    // 3 and "x1" gives 0.
    const Case cases[] = {
        { "48",          "0",           48, 0 },
        { "120",         "-7",          49, -1 },
        { "-5",          "2147483647",  0,  std::numeric_limits<int>::max() - 1 },
        { "99999999999", "12",          49, 12 },
        { "4294967299",  "4294967295",  49, std::numeric_limits<int>::max() - 1 },
        { "abc",         "x1",          0,  0 },
        { "3 folders",   " 17",         3,  17 },
    };

    const auto document = juce::parseXML (documentWithDistinctValues());
    ASSERT_NE (document, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.folder) + " / " + c.id);
        document->setAttribute ("PresetFolder", c.folder);
        document->setAttribute ("PresetID", c.id);

        restore (processor, chunkAround (document->toString (juce::XmlElement::TextFormat().singleLine())));

        EXPECT_EQ (processor.presetFolderIndex, c.expectedFolder);
        EXPECT_EQ (processor.presetIndex, c.expectedId);
    }
}

TEST_F (HostState, missingPresetAttributesEmptyTheNameAndKeepTheIndices)
{
    auto document = juce::parseXML (documentWithDistinctValues());
    ASSERT_NE (document, nullptr);
    document->removeAttribute ("PresetName");
    document->removeAttribute ("PresetFolder");
    document->removeAttribute ("PresetID");

    // Neither the initial positions, 49 and -1, nor the document's 7 and 23, so finding them
    // afterwards proves they were left alone.
    processor.presetFolderIndex = 4;
    processor.presetIndex = 9;
    restore (processor, chunkAround (document->toString (juce::XmlElement::TextFormat().singleLine())));

    EXPECT_EQ (valuesOf (processor), distinctValues());
    EXPECT_EQ (processor.presetName, "");
    EXPECT_EQ (processor.presetFolderIndex, 4);
    EXPECT_EQ (processor.presetIndex, 9);
}

TEST_F (HostState, valuesThatAreNotNumbersNeverReachTheSound)
{
    auto document = juce::parseXML (documentWithDistinctValues());
    ASSERT_NE (document, nullptr);
    // NaN compares false with everything, so limiting the range does not reliably catch it; both
    // spellings have to fall back to the default instead.
    document->getChildByAttribute ("id", ParamID::mix)->setAttribute ("value", "nan");
    document->getChildByAttribute ("id", ParamID::input)->setAttribute ("value", "-NaN");
    document->getChildByAttribute ("id", ParamID::output)->setAttribute ("value", "inf");
    document->getChildByAttribute ("id", ParamID::eqQ1)->setAttribute ("value", "7.5");

    restore (processor, chunkAround (document->toString (juce::XmlElement::TextFormat().singleLine())));

    auto expected = distinctValues();
    expected[ParamID::mix] = 1.0f;   // the default
    expected[ParamID::input] = 0.5f; // the default
    // Infinity and 7.5 can be ordered, so they are simply limited to the top of the range.
    expected[ParamID::output] = 1.0f;
    expected[ParamID::eqQ1] = 1.0f;
    EXPECT_EQ (valuesOf (processor), expected);
}
