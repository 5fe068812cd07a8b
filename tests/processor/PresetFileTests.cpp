/*
 * Checks saving, loading and resetting presets on real files in a temporary folder, and what each
 * operation does to the processor's other state. Each test takes a processor, either the fixture's
 * own or a local one, gives it known values and then compares file text, parameter values, name,
 * positions, modified flag and undo history. Loading has to work from the file alone, so text that
 * one processor saved is often read by another. Failure cases matter as much as successes: a
 * refused load or save must leave the processor and the old file as they were, apart from the undo
 * history that a refused load clears.
 */
#include "StateFixture.h"

#include <sys/resource.h>
#include <csignal>

namespace
{
    class PresetFiles : public StateFixture
    {
    protected:
        // Only the path is worked out here; SetUp creates the folder before each test body runs.
        juce::File presets = home.getFolder().getChildFile ("presets");

        void SetUp() override
        {
            ASSERT_TRUE (presets.createDirectory());
        }

        // Reads the raw bytes rather than lines of text, so line endings stay visible to the
        // tests. The result of the read is not checked: a file that cannot be read gives an empty
        // string, which then fails the comparison in the calling test.
        static juce::String contentOf (const juce::File& file)
        {
            juce::MemoryBlock data;
            file.loadFileAsData (data);
            return juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
        }

        // Builds the text with a processor of its own, so the fixture's processor keeps its
        // starting state. The save is checked with EXPECT because ASSERT can only be used in
        // functions that return void.
        juce::String savedPresetText()
        {
            QuillonAudioProcessor source;
            setValues (source, distinctValues());
            source.presetName = "Warm Bass";
            const auto file = presets.getChildFile ("source.txt");
            EXPECT_TRUE (source.savePresetFile (file));
            return contentOf (file);
        }
    };

    // Hosts hear of every parameter change through AudioProcessorListener.
    struct HostNotifications : juce::AudioProcessorListener
    {
        // Registers for exactly the lifetime of this object, so it has to be destroyed before the
        // processor it refers to. Notifications are recorded only from here on, which lets a test
        // leave out its own preparations.
        explicit HostNotifications (juce::AudioProcessor& p) : processor (p)  { processor.addListener (this); }
        ~HostNotifications() override                                        { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            // The host is told an index, which is turned into an ID so that expectations can be
            // written by name. A parameter without an ID is recorded under an empty string and
            // still counts, so it shows up as a mismatch instead of vanishing.
            auto* param = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
            received.emplace_back (param != nullptr ? param->paramID : juce::String(), value);
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::AudioProcessor& processor;
        std::vector<std::pair<juce::String, float>> received;
    };

    // Lowers the largest file this process may write, as a nearly full disk would: writes stop
    // short without an error.
    struct FileSizeLimit
    {
        explicit FileSizeLimit (rlim_t bytes)
        {
            getrlimit (RLIMIT_FSIZE, &previous);
            // Has to come before the limit is lowered: a write beyond the limit raises SIGXFSZ,
            // whose default action ends the process. With the signal ignored, the write call
            // returns an error or a short count instead.
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            // Only the soft limit is lowered. The hard limit keeps its old value, because an
            // ordinary process cannot raise it again and the destructor could then not restore the
            // soft one.
            rlimit limit { bytes, previous.rlim_max };
            setrlimit (RLIMIT_FSIZE, &limit);
        }

        ~FileSizeLimit()
        {
            // Undone in reverse order, so the signal stays ignored until the old limit is back.
            setrlimit (RLIMIT_FSIZE, &previous);
            std::signal (SIGXFSZ, previousHandler);
        }

        rlimit previous {};
        void (*previousHandler) (int) = nullptr;
    };
}

TEST_F (PresetFiles, savedPresetIsUtf8XmlWithCrLfLinesWrappedAfterSixtyCharacters)
{
    const auto file = presets.getChildFile ("Default.txt");
    ASSERT_TRUE (processor.savePresetFile (file));

    const auto text = contentOf (file);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                  "\r\n"
                                  "<KadroParameterTree PresetName=\"Default\">\r\n"
                                  "  <PARAM id=\"")) << text;
    EXPECT_TRUE (text.contains ("\r\n  <PARAM id=\"Mix\" value=\"1.0\"/>\r\n"));
    EXPECT_TRUE (text.endsWith ("\r\n</KadroParameterTree>\r\n"));
    // The first line feed must directly follow a carriage return. A lone line feed earlier in the
    // text would make the left side smaller than the right.
    EXPECT_EQ (text.indexOf ("\n"), text.indexOf ("\r\n") + 1);
    // With the pairs removed, any carriage return or line feed that is left stood alone somewhere
    // in the text.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n"));
    EXPECT_FALSE (text.contains ("PresetFolder"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), ParamID::count);

    for (auto* id : ParamID::hostOrder)
        EXPECT_TRUE (xml->getChildByAttribute ("id", id)->hasAttribute ("value")) << id;

    // After a host restore the root also carries the positions; attributes then wrap once the
    // line is past 60 characters, aligned after the element name.
    processor.presetName = "A preset name long enough to pass the wrap length";
    processor.presetFolderIndex = 3;
    processor.presetIndex = 7;
    QuillonAudioProcessor restored;
    // The positions reach the file only by way of the restored state, so setting the two members
    // on a processor and saving it would not be enough here.
    restore (restored, stateOf (processor));
    ASSERT_TRUE (restored.savePresetFile (file));

    // The bracket, the 18-letter element name and a space take 20 columns, the name attribute
    // another 62. That makes 82, past 60, so the next attribute starts a new line indented by 20.
    // The two positions are short enough to share that line.
    EXPECT_TRUE (contentOf (file).contains ("\r\n<KadroParameterTree PresetName=\"A preset name long enough to pass the wrap length\"\r\n"
                                            "                    PresetFolder=\"3\" PresetID=\"7\">\r\n"));
}

TEST_F (PresetFiles, loadingAPresetRestoresValuesAndNameButNotThePositions)
{
    // A preset saved after a host restore carries positions of its own; they are not read.
    QuillonAudioProcessor source;
    setValues (source, distinctValues());
    source.presetName = "Warm Bass";
    source.presetFolderIndex = 3;
    source.presetIndex = 7;
    restore (source, stateOf (source));
    const auto file = presets.getChildFile ("Warm Bass.txt");
    ASSERT_TRUE (source.savePresetFile (file));
    // Guards the point of the test: if the file held no positions, the checks below would pass
    // without showing that they are ignored.
    ASSERT_TRUE (contentOf (file).contains ("PresetID=\"7\""));

    // Chosen to differ from the 3 and 7 in the file, so positions taken from it would be noticed.
    processor.presetFolderIndex = 4;
    processor.presetIndex = 9;
    processor.presetModified = false;
    // Gives the load something to clear; with an empty history the last check would prove nothing.
    leaveUndoHistory (processor);

    processor.loadPresetFile (file);

    EXPECT_EQ (valuesOf (processor), distinctValues());
    EXPECT_EQ (processor.presetName, "Warm Bass");
    EXPECT_EQ (processor.presetFolderIndex, 4);
    EXPECT_EQ (processor.presetIndex, 9);
    EXPECT_TRUE (processor.presetModified.load()); // the changes marked it; the editor clears it
    EXPECT_FALSE (processor.undoManager.canUndo());
}

// Covers spellings that the processor itself does not write: a byte order mark, single quotes, a
// comment, a root name in lower case, attributes in the other order, a separate closing tag and
// character references.
TEST_F (PresetFiles, handWrittenPresetLoadsWhatItNames)
{
    const auto file = presets.getChildFile ("Hand.txt");
    ASSERT_TRUE (file.replaceWithText (juce::String::fromUTF8 ("\xef\xbb\xbf<?xml version='1.0'?>\n"
                                                               "<!-- by hand -->\n"
                                                               "<kadroparametertree PresetName='Bass &amp; Dr&#228;ngen'>\n"
                                                               "  <PARAM value='0.25' id='Mix'/>\n"
                                                               "  <PARAM id=\"Input\" value=\"0.75\"></PARAM>\n"
                                                               "</kadroparametertree>\n")));
    const auto before = valuesOf (processor);

    processor.loadPresetFile (file);

    // Parameters the file does not name must keep their current values, so the expectation starts
    // from the values before the load and changes just two.
    auto expected = before;
    expected[ParamID::mix] = 0.25f;
    expected[ParamID::input] = 0.75f;
    EXPECT_EQ (valuesOf (processor), expected);
    EXPECT_EQ (processor.presetName, juce::String::fromUTF8 ("Bass & Dr\xc3\xa4ngen"));
}

TEST_F (PresetFiles, unusablePresetFilesChangeNothingButTheUndoHistory)
{
    // Most bad files are made by damaging this valid text in one way, so that nothing but the
    // damage can be the reason for refusing them.
    const auto valid = savedPresetText();

    auto write = [&] (const char* name, const juce::MemoryBlock& bytes)
    {
        const auto file = presets.getChildFile (name);
        EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        return file;
    };

    auto writeText = [&] (const char* name, const juce::String& text)
    {
        return write (name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    };

    juce::MemoryBlock random (4096);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    juce::Random (99).fillBitsRandomly (random.getData(), random.getSize());

    // Latin-1 text where UTF-8 is due.
    auto latin1 = juce::MemoryBlock (valid.toRawUTF8(), valid.getNumBytesAsUTF8());
    // The character index serves as a byte offset because the text before the name is plain ASCII.
    // The byte 0xC4 announces a two-byte UTF-8 sequence, but the letter a that follows is no
    // continuation byte, so the text is invalid.
    static_cast<char*> (latin1.getData())[valid.indexOf ("Warm")] = (char) 0xc4;

    const auto utf16 = [&]
    {
        juce::MemoryOutputStream out;
        // The stream writes shorts in little-endian order, so the byte order mark comes out as FF
        // FE. The size passed in the next line drops the two bytes of the terminating zero.
        out.writeShort ((short) 0xfeff);
        out.write (valid.toUTF16().getAddress(), valid.toUTF16().sizeInBytes() - 2);
        return out.getMemoryBlock();
    }();

    // A sibling file that, read as an external entity, would set Mix.
    ASSERT_TRUE (presets.getChildFile ("secret.xml").replaceWithText ("<PARAM id=\"Mix\" value=\"0.125\"/>"));
    // The old XML declaration is cut off so that only one remains. The entity stands just before
    // the closing tag, where its content would become the last PARAM of the tree.
    const auto withEntity = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE KadroParameterTree [<!ENTITY ext SYSTEM \"secret.xml\">]>\r\n"
                            + valid.fromFirstOccurrenceOf ("?>", false, false).replace ("</KadroParameterTree>", "&ext;</KadroParameterTree>");

    // Each level multiplies by ten: a is 10 characters, b is 100 and c is 1000, so an expanding
    // parser would deliver a preset name of 1000 letters.
    const auto laughs = "<?xml version=\"1.0\"?><!DOCTYPE KadroParameterTree [<!ENTITY a \"aaaaaaaaaa\">"
                        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                        "<KadroParameterTree PresetName=\"&c;\"/>";

    const auto folder = presets.getChildFile ("folder.txt");
    ASSERT_TRUE (folder.createDirectory());

    // The files are written while this table is built, before the first load. The nested case
    // opens 300000 elements and closes none, which would exhaust the stack of a parser that
    // recurses once per level. The big case is well-formed with a comment of 1048576 spaces, so
    // its size alone is the reason to refuse it. The device never reports an end, so reading has
    // to stop at a bound.
    const std::pair<const char*, juce::File> cases[] = {
        { "missing file",        presets.getChildFile ("missing.txt") },
        { "a folder",            folder },
        { "empty file",          writeText ("empty.txt", "") },
        { "truncated",           writeText ("truncated.txt", valid.substring (0, valid.length() / 2)) },
        { "random bytes",        write ("random.txt", random) },
        { "not UTF-8",           write ("latin1.txt", latin1) },
        { "UTF-16",              write ("utf16.txt", utf16) },
        { "another document",    writeText ("other.txt", valid.replace ("KadroParameterTree", "OtherParameterTree")) },
        { "external entity",     writeText ("entity.txt", withEntity) },
        { "entity expansion",    writeText ("laughs.txt", laughs) },
        { "deeply nested",       writeText ("nested.txt", "<KadroParameterTree>" + juce::String::repeatedString ("<a>", 300000)) },
        { "over a megabyte",     writeText ("big.txt", valid.replace ("<PARAM id=\"Mix\"", "<!--" + juce::String::repeatedString (" ", 1 << 20) + "--><PARAM id=\"Mix\"")) },
        { "endless device",      juce::File ("/dev/zero") },
    };

    for (const auto& [name, file] : cases)
    {
        SCOPED_TRACE (name);
        // The file is captured through a named reference because a lambda cannot portably capture
        // a structured binding directly before C++20.
        expectOnlyTheUndoHistoryCleared ([&, &f = file] { processor.loadPresetFile (f); });
    }

    EXPECT_TRUE (folder.isDirectory());
}

TEST_F (PresetFiles, savingOverAPresetReplacesItsWholeContent)
{
    const auto file = presets.getChildFile ("Warm Bass.txt");
    // These 12000 characters are longer than a preset, so a save that merely wrote over the
    // beginning would leave old text at the end.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("old content ", 1000)));

    setValues (processor, distinctValues());
    processor.presetName = "Warm Bass";
    ASSERT_TRUE (processor.savePresetFile (file));

    EXPECT_FALSE (contentOf (file).contains ("old content"));
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1); // no temporary left

    QuillonAudioProcessor other;
    other.loadPresetFile (file);
    EXPECT_EQ (valuesOf (other), distinctValues());
    EXPECT_EQ (other.presetName, "Warm Bass");
}

TEST_F (PresetFiles, presetThatCannotBeWrittenReportsFailureAndKeepsTheOldFile)
{
    // Saving does not create missing parent folders; it fails and leaves nothing behind.
    const auto inMissingFolder = presets.getChildFile ("gone").getChildFile ("Preset.txt");
    EXPECT_FALSE (processor.savePresetFile (inMissingFolder));
    EXPECT_FALSE (inMissingFolder.exists());

    const auto folder = presets.getChildFile ("Folder.txt");
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_FALSE (processor.savePresetFile (folder));
    EXPECT_TRUE (folder.isDirectory());

    EXPECT_FALSE (processor.savePresetFile (juce::File()));

    // A disk that fills up part-way through the write.
    const auto existing = presets.getChildFile ("Existing.txt");
    ASSERT_TRUE (existing.replaceWithText ("old content"));
    {
        // The text of a whole preset is longer than 1000 bytes, so the write is cut off part-way.
        // The inner block lifts the limit again before the checks, so later output of the test
        // program is not cut short.
        FileSizeLimit nearlyFull (1000);
        EXPECT_FALSE (processor.savePresetFile (existing));
    }
    EXPECT_EQ (contentOf (existing), "old content");
    // Counts files only, because the folder created above is still there.
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFiles), 1); // no temporary left

    // Nothing else changed.
    EXPECT_EQ (processor.presetName, "Default");
    EXPECT_FALSE (processor.presetModified.load());
}

TEST_F (PresetFiles, resetSetsTheResetValuesInOrderTellingTheHostOfEach)
{
    // The order is part of the expectation, since the notifications are compared as a sequence; a
    // missing, additional or repeated one fails as well. These are not simply the starting values:
    // Mix is reset to 0.5 but starts at 1.
    const std::pair<juce::String, float> expected[] = {
        { "EQ_Switch", 0.0f },      { "EQ_Freq1", 0.22f },   { "EQ_Q1", 0.5f },        { "EQ_Level1", 0.5f },
        { "EQ_Freq2", 0.5f },       { "EQ_Q2", 0.5f },       { "EQ_Level2", 0.5f },    { "EQ_Freq3", 0.77f },
        { "EQ_Q3", 0.5f },          { "EQ_Level3", 0.5f },   { "Drive_Switch", 0.0f }, { "Drive_Type", 0.0f },
        { "Drive_Amount", 0.2f },   { "Drive_Tone", 0.9f },  { "Filter_Switch", 0.0f },{ "Filter_Type", 0.0f },
        { "Filter_Cut", 0.5f },     { "Filter_Res", 0.1f },  { "Comp_Switch", 0.0f },  { "Comp_Amount", 0.2f },
        { "Comp_Type", 0.0f },      { "Separation_Switch", 0.0f }, { "Separation_Amount", 0.5f },
        { "Separation_Double", 0.0f }, { "Input", 0.5f },    { "Output", 0.5f },       { "Mix", 0.5f },
        { "Limit_Switch", 0.0f },   { "Power", 1.0f },
    };

    setValues (processor, distinctValues());
    processor.parameters.copyState(); // what the tree's timer does between edits
    processor.presetName = "Warm Bass";
    processor.presetFolderIndex = 3;
    processor.presetIndex = 5;
    processor.presetModified = false;
    leaveUndoHistory (processor);

    // Attached after the preparations, so it hears nothing but the reset.
    HostNotifications host (processor);
    processor.resetPreset();

    const std::vector<std::pair<juce::String, float>> expectedNotifications (std::begin (expected), std::end (expected));
    EXPECT_EQ (host.received, expectedNotifications);

    // The values the host hears and the raw values are compared with the same numbers, so the two
    // scales have to agree for these settings.
    for (const auto& [id, value] : expected)
        EXPECT_EQ (processor.parameters.getRawParameterValue (id)->load(), value) << id;

    EXPECT_EQ (processor.presetName, "Warm Bass");
    EXPECT_EQ (processor.presetFolderIndex, 3);
    EXPECT_EQ (processor.presetIndex, 5);
    EXPECT_TRUE (processor.presetModified.load());

    // The reset is one undo step of its own, after the edit before it.
    processor.parameters.copyState();
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_EQ (valuesOf (processor), distinctValues());
    // The edit made by leaveUndoHistory is still there, which shows that the reset was not merged
    // into it.
    EXPECT_TRUE (processor.undoManager.canUndo());
}
