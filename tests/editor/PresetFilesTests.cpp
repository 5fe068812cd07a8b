/*
 * Tests the PresetFiles helpers without an editor or processor: turning a preset name into a file
 * name, placing it in a folder, listing files and categories in order, adding the extension, and
 * numbering presets across lists. Most name, extension and numbering checks only compare returned
 * values, while the PresetFolder tests work in a real temporary folder that is removed after each
 * test. The helpers depend on each other's rules, since a name that is saved must end in an
 * extension that the listing finds.
 */
#include <gtest/gtest.h>

#include "editor/PresetFiles.h"

#include <ostream>

#include <limits>
#include <vector>

namespace juce
{
    // GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in juce.
    // PresetEditorFixture.h defines the same function; if both are linked into one program they
    // must stay inline and identical.
    inline void PrintTo (const StringArray& lines, std::ostream* os)   { *os << "[" << lines.joinIntoString (" | ") << "]"; }
}

namespace
{
    class PresetFolder : public ::testing::Test
    {
    protected:
        ~PresetFolder() override     { folder.deleteRecursively(); }

        // File::create() also makes missing parent folders, so "Category/Nested.txt" needs no
        // folder set up beforehand.
        juce::File touch (const juce::String& relativePath) const
        {
            auto file = folder.getChildFile (relativePath);
            file.create();
            return file;
        }

        static juce::StringArray names (const juce::Array<juce::File>& files)
        {
            juce::StringArray result;

            for (const auto& f : files)
                result.add (f.getFileName());

            return result;
        }

        // createTempFile() only picks an unused path. Nothing exists there until a test creates
        // the folder or touches a file in it.
        juce::File folder { juce::File::createTempFile ("kadro-presets") };
    };

    struct NameCase
    {
        const char* presetName;
        const char* fileName;
    };
}

TEST (PresetFileNames, dropCharactersThatAWindowsFileNameCannotHold)
{
    // Characters are dropped, not replaced: "..\\..\\x" loses its backslashes and keeps its four
    // dots. A device name that Windows reserves gets an underscore in front, in any letter case,
    // also before a dot or a trailing space. "Console" and "COM10" merely begin like one and stay
    // as they are.
    const std::vector<NameCase> cases {
        { "Bass", "Bass.txt" },
        { "Lead: A/B", "Lead AB.txt" },
        { "..\\..\\x", "....x.txt" },
        { "C:\\x", "Cx.txt" },
        { "a*b?c\"d<e>f|g", "abcdefg.txt" },
        { "tab\tand\nnewline", "tabandnewline.txt" },
        { "", ".txt" },
        { "Pad.Soft", "Pad.Soft.txt" },
        { "~x", "~x.txt" },
        { "CON", "_CON.txt" },
        { "con.backup", "_con.backup.txt" },
        { "COM1", "_COM1.txt" },
        { "Lpt9 ", "_Lpt9 .txt" },
        { "Console", "Console.txt" },
        { "COM10", "COM10.txt" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetFiles::fileNameFor (juce::CharPointer_UTF8 (c.presetName)), juce::String (c.fileName))
            << "name: " << c.presetName;
}

TEST (PresetFileNames, longNamesAreCutToAFileNameThatCanBeWritten)
{
    const auto ascii = PresetFiles::fileNameFor (juce::String::repeatedString ("a", 400));
    EXPECT_EQ (ascii, juce::String::repeatedString ("a", 200) + ".txt");

    // Cut on whole characters: 150 two-byte characters keep 100 of them.
    const auto accented = PresetFiles::fileNameFor (juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 150));
    // The limit is 200 UTF-8 bytes before the extension: 100 characters of two bytes each, plus
    // the four of ".txt", make 104 characters and 204 bytes.
    EXPECT_EQ (accented.length(), 104);
    EXPECT_LE (accented.getNumBytesAsUTF8(), 204u);
}

TEST_F (PresetFolder, everyPresetNameGivesAFileDirectlyInsideTheFolder)
{
    folder.createDirectory();

    // On Unix-like systems JUCE takes a child path starting with "/" or "~" as absolute, so such
    // names would leave the folder if they reached getChildFile() unchanged. "~x" still begins
    // with "~" after cleaning, which makes it a case of its own.
    for (const char* name : { "..", ".", "../../outside", "..\\..\\outside", "~", "~x", "~/x", "~root", ".hidden",
                              "", "CON", "/etc/x", "C:\\x", "a/../../b" })
    {
        const auto file = PresetFiles::fileFor (folder, name);
        EXPECT_EQ (file.getParentDirectory(), folder) << "name: " << name << " -> " << file.getFullPathName();
        EXPECT_TRUE (file.replaceWithText ("x")) << name;
        EXPECT_TRUE (file.existsAsFile()) << name;
    }

    const auto overlong = PresetFiles::fileFor (folder, juce::String::repeatedString ("n", 1000));
    EXPECT_EQ (overlong.getParentDirectory(), folder);
    EXPECT_TRUE (overlong.replaceWithText ("x"));

    // Nothing was written anywhere but directly inside the folder.
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        EXPECT_EQ (f.getParentDirectory(), folder) << f.getFullPathName();

    // Without a folder there is no file either: the result is an empty File, not a path relative
    // to somewhere else.
    EXPECT_EQ (PresetFiles::fileFor (juce::File(), "Bass"), juce::File());
}

TEST_F (PresetFolder, presetFilesAreListedInNaturalOrderIgnoringCase)
{
    for (const char* name : { "Bass 10.txt", "bass 9.txt", "Bass 1.txt", ".Hidden.txt", "notes.xml", "Lead.TXT" })
        touch (name);

    folder.getChildFile ("old.txt").createDirectory();
    touch ("Category/Nested.txt");

    EXPECT_EQ (names (PresetFiles::findPresetFiles (folder)),
               juce::StringArray ({ ".Hidden.txt", "Bass 1.txt", "bass 9.txt", "Bass 10.txt", "Lead.TXT" }));

    PresetFileComparator comparator;
    // Names that differ only in letter case compare as equal, so nothing may rely on their order
    // among themselves.
    EXPECT_EQ (comparator.compareElements (juce::File ("/p/lead.txt"), juce::File ("/p/Lead.txt")), 0);
    EXPECT_LT (comparator.compareElements (juce::File ("/p/Bass 9.txt"), juce::File ("/q/Bass 10.txt")), 0);

    EXPECT_TRUE (PresetFiles::findPresetFiles (folder.getChildFile ("missing")).isEmpty());
}

TEST_F (PresetFolder, categoryFoldersAreListedInTheSameOrderAsFiles)
{
    for (const char* name : { "drums", "Bass 10", "bass 9", "Keys", "Bass 1", ".archive" })
        folder.getChildFile (name).createDirectory();

    touch ("notAFolder.txt");

    EXPECT_EQ (names (PresetFiles::findCategoryFolders (folder)),
               juce::StringArray ({ ".archive", "Bass 1", "bass 9", "Bass 10", "drums", "Keys" }));
}

TEST (PresetSaveDialog, addsTheExtensionThatTheFolderScanLists)
{
    // Only paths are computed here, so none of these files has to exist. "Pad.Soft" shows that the
    // extension is appended: text after a dot is not taken for an extension to replace.
    const juce::File folder ("/tmp/presets");

    EXPECT_EQ (PresetFiles::withPresetExtension (folder.getChildFile ("Pad Soft")), folder.getChildFile ("Pad Soft.txt"));
    EXPECT_EQ (PresetFiles::withPresetExtension (folder.getChildFile ("Pad Soft.txt")), folder.getChildFile ("Pad Soft.txt"));
    EXPECT_EQ (PresetFiles::withPresetExtension (folder.getChildFile ("Pad.Soft")), folder.getChildFile ("Pad.Soft.txt"));
    EXPECT_EQ (PresetFiles::withPresetExtension (juce::File()), juce::File());

    // The scan lists "*.txt" in any letter case.
    EXPECT_EQ (PresetFiles::withPresetExtension (folder.getChildFile ("Pad.TXT")), folder.getChildFile ("Pad.TXT"));
}

TEST (PresetSequence, numbersThePresetsOfAllListsInListOrder)
{
    // List 0 gets the indexes 0 to 2, list 1 gets 3 and 4, and the presets folder's list gets 5 to
    // 8; the lists between them are empty. The end of a list is exclusive, hence end[1] is 5.
    int counts[PresetFiles::numLists] = {};
    counts[0] = 3;
    counts[1] = 2;
    counts[PresetFiles::presetsFolderList] = 4;

    const PresetFiles::Sequence sequence (counts);

    EXPECT_EQ (sequence.total, 9);
    EXPECT_EQ (sequence.start[1], 3);
    EXPECT_EQ (sequence.end[1], 5);
    EXPECT_EQ (sequence.start[PresetFiles::presetsFolderList], 5);

    // Index 5 has to skip the empty lists 2 to 48 and land in 49. Index 9 equals the total and is
    // already past the end, which gives -1 just as negative numbers do.
    const std::vector<std::pair<int, int>> holders { { 0, 0 }, { 2, 0 }, { 3, 1 }, { 4, 1 }, { 5, 49 }, { 8, 49 },
                                                     { 9, -1 }, { -1, -1 }, { std::numeric_limits<int>::min(), -1 } };

    for (const auto& [index, list] : holders)
        EXPECT_EQ (sequence.listHolding (index), list) << "global index " << index;
}
