/*
 * Checks how the preset files on disk turn into one numbered list, and how a menu id or an arrow
 * step picks an entry and loads its file. The tests lay out folders under a temporary home, open
 * the editor and call its functions directly, then compare the scan arrays, the menu text and the
 * processor's fields. Numbering runs through the sub-folders in sorted order and ends with the
 * files lying directly in the presets folder, whose list is number 49. Comparing Mix as well as
 * the index catches a right number that loads the wrong file.
 */
#include "PresetEditorFixture.h"

#include <limits>
#include <vector>

// The folder scan, the preset browser under the name button, and the two arrows.
namespace
{
    using Editor = QuillonAudioProcessorEditor;
    using PresetBrowser = PresetEditor;

    // Sub-folders A (2 presets) and B (none) and three presets in "Presets" itself; every preset
    // sets Mix to a value of its own.
    class WorkedExample : public PresetEditor
    {
    protected:
        // Files are written out of order (a2 before a1, p3 before p1), so a list that merely
        // followed creation order would give wrong indexes.
        void SetUp() override
        {
            writePreset (category ("A").getChildFile ("a2.txt"), "a2", 0.12f);
            writePreset (category ("A").getChildFile ("a1.txt"), "a1", 0.11f);
            category ("B");
            writePreset (presets().getChildFile ("p3.txt"), "p3", 0.23f);
            writePreset (presets().getChildFile ("p1.txt"), "p1", 0.21f);
            writePreset (presets().getChildFile ("p2.txt"), "p2", 0.22f);
        }

        // Global index order: a1 a2 p1 p2 p3.
        static float mixOf (int globalIndex)    { return std::vector<float> { 0.11f, 0.12f, 0.21f, 0.22f, 0.23f }[(size_t) globalIndex]; }
    };
}

//==============================================================================
TEST_F (PresetBrowser, showsADisabledNoPresetsWhenThereIsNothingToLoad)
{
    auto& e = openEditor();
    EXPECT_EQ (describe (e.createPresetBrowserMenu()), juce::StringArray ({ "1 No Presets (off)" }));

    // Drums is created first but must be listed second. An empty category keeps its sub-menu with
    // a placeholder of its own, so id 1 appears three times here.
    category ("Drums");
    category ("Bass");
    EXPECT_EQ (describe (e.createPresetBrowserMenu()),
               juce::StringArray ({ "1 No Presets (off)", "Bass >", "  1 No Presets (off)", "Drums >", "  1 No Presets (off)" }));

    // The placeholder shares id 1 with what would be the first preset. Taken as global index 0 it
    // finds no file, so both fields keep their starting values, -1 and 49.
    e.applyPresetBrowserChoice (1);
    EXPECT_EQ (processor->presetIndex, -1) << "a disabled item loads nothing";
    EXPECT_EQ (processor->presetFolderIndex, 49);
}

TEST_F (WorkedExample, browserItemsCarryTheGlobalIndexPlusOneAndLoadTheirFile)
{
    auto& e = openEditor();
    // Only the name is set and nothing is loaded, so presetIndex is still -1: the tick follows the
    // name, not the index.
    processor->presetName = "p1";

    EXPECT_EQ (describe (e.createPresetBrowserMenu()),
               juce::StringArray ({ "A >", "  1 a1", "  2 a2", "B >", "  1 No Presets (off)",
                                    "3 p1 (ticked)", "4 p2", "5 p3" }));

    // Id 4 means global index 3. A holds 0 and 1, B adds nothing, so p1 is 2 and p2 is 3.
    e.applyPresetBrowserChoice (4);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.22f);
    EXPECT_EQ (processor->presetName, "p2");
    EXPECT_EQ (processor->presetFolderIndex, 49);
    EXPECT_EQ (processor->presetIndex, 3);
    EXPECT_FALSE (processor->presetModified.load());
    EXPECT_EQ (e.presetNameButton.getButtonText(), "p2");

    e.applyPresetBrowserChoice (2);
    EXPECT_EQ (processor->presetName, "a2");
    EXPECT_EQ (processor->presetFolderIndex, 0);
    EXPECT_EQ (processor->presetIndex, 1);

    // Dismissed, or an id past the menu: nothing changes.
    for (int id : { 0, 6, -3 })
    {
        // Five presets give the ids 1 to 5, so 6 is the first past the end, while 0 and -3 would
        // turn into the negative indexes -1 and -4.
        e.applyPresetBrowserChoice (id);
        EXPECT_EQ (processor->presetName, "a2");
        EXPECT_EQ (processor->presetIndex, 1);
    }

    // Equal names in several folders are all ticked; the sub-folder's name loses its extension.
    writePreset (category ("Drums.old").getChildFile ("p1.txt"), "p1", 0.5f);
    processor->presetName = "p1";
    // Building the menu picks up the folder added after the editor opened. Its p1 takes id 3,
    // because the empty B uses no id, and the p1 in the presets folder moves from 3 to 4.
    const auto lines = describe (e.createPresetBrowserMenu());
    EXPECT_TRUE (lines.contains ("Drums >"));
    EXPECT_TRUE (lines.contains ("  3 p1 (ticked)"));
    EXPECT_TRUE (lines.contains ("4 p1 (ticked)"));
}

TEST_F (WorkedExample, arrowsStepThroughEveryPresetAndWrapAround)
{
    auto& e = openEditor();
    ASSERT_EQ (processor->presetIndex, -1);

    e.buttonClicked (&e.nextPresetButton);
    EXPECT_EQ (processor->presetIndex, 0);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), mixOf (0));
    EXPECT_EQ (processor->presetFolderIndex, 0);

    // The step from 1 to 2 leaves A and passes over the empty B; the last one goes from 4 past the
    // end and back to 0.
    for (int expected : { 1, 2, 3, 4, 0 })
    {
        e.buttonClicked (&e.nextPresetButton);
        EXPECT_EQ (processor->presetIndex, expected);
        EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), mixOf (expected));
    }

    e.buttonClicked (&e.prevPresetButton);
    EXPECT_EQ (processor->presetIndex, 4);
    EXPECT_EQ (processor->presetName, "p3");
    EXPECT_EQ (processor->presetFolderIndex, 49);
    EXPECT_FALSE (processor->presetModified.load());

    // -1 less one is -2, which must still give the last preset; a plain modulo over five entries
    // would give 3.
    processor->presetIndex = -1;
    e.buttonClicked (&e.prevPresetButton);
    EXPECT_EQ (processor->presetIndex, 4) << "from no preset, previous loads the last";
}

TEST_F (WorkedExample, arrowsBringAnyRestoredIndexBackIntoTheList)
{
    auto& e = openEditor();

    // Past the end leads to the first preset and below zero to the last, whatever the distance:
    // 100 - 1 = 99 gives 0, 5 - 1 = 4 is back in range, -40 + 1 = -39 gives 4. The int limits are
    // here because adding the step to them in a plain int would overflow and could land at the
    // opposite end.
    struct Case { int restored, step, expected; };

    for (const auto& c : { Case { 100, 1, 0 }, Case { 100, -1, 0 }, Case { 5, -1, 4 }, Case { -40, 1, 4 },
                           Case { -40, -1, 4 },
                           Case { std::numeric_limits<int>::max(), 1, 0 },
                           Case { std::numeric_limits<int>::max(), -1, 0 },
                           Case { std::numeric_limits<int>::min(), -1, 4 },
                           Case { std::numeric_limits<int>::min(), 1, 4 } })
    {
        SCOPED_TRACE ("presetIndex " + juce::String (c.restored) + " step " + juce::String (c.step));
        processor->presetIndex = c.restored;
        e.stepPreset (c.step);
        EXPECT_EQ (processor->presetIndex, c.expected);
        EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), mixOf (c.expected));
    }
}

TEST_F (PresetBrowser, arrowsWithoutPresetsLoadNothing)
{
    auto& e = openEditor();
    setParameter (ParamID::mix, 0.3f);

    // The same wrapping holds for an empty list: -1 + 1 = 0 stays 0, then 0 - 1 = -1 is below zero
    // and becomes the last index, which is 0 - 1 = -1.
    e.stepPreset (1);
    EXPECT_EQ (processor->presetIndex, 0);
    e.stepPreset (-1);
    EXPECT_EQ (processor->presetIndex, -1);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.3f);
    EXPECT_EQ (processor->presetFolderIndex, 49);
}

//==============================================================================
TEST_F (PresetBrowser, scanUsesTheFirst49CategoriesInNaturalOrder)
{
    auto& e = openEditor();

    // Created in a shuffled order: the listing order of the file system must not matter.
    juce::Random shuffle (17);
    juce::Array<int> numbers;

    // Number i goes to one of the i possible places, which yields a random order of 1 to 60. The
    // fixed seed repeats that order on every run.
    for (int i = 1; i <= 60; ++i)
        numbers.insert (shuffle.nextInt (numbers.size() + 1), i);

    for (int n : numbers)
        writePreset (category ("Cat " + juce::String (n)).getChildFile ("In " + juce::String (n) + ".txt"), "x", 0.5f);

    writePreset (presets().getChildFile ("Top.txt"), "Top", 0.5f);

    e.scanPresetFolders();

    // All 60 folders stay in the array, but only the first 49 count as in use: lists 0 to 48
    // belong to categories, and list 49 is kept for the presets folder's own files.
    EXPECT_EQ (e.presetSubFolders.size(), 60);
    EXPECT_EQ (e.presetSubFolderCount, 49);

    for (int k = 0; k < 49; ++k)
    {
        // Natural order puts "Cat 2" before "Cat 10", which plain text order would not. The count
        // is asserted before the list's first entry is read.
        EXPECT_EQ (e.presetSubFolders[k].getFileName(), "Cat " + juce::String (k + 1));
        ASSERT_EQ (e.presetFileCounts[k], 1);
        EXPECT_EQ (e.presetFileLists[k][0].getFileName(), "In " + juce::String (k + 1) + ".txt");
    }

    EXPECT_EQ (e.presetFileCounts[49], 1);
    EXPECT_EQ (e.presetFileLists[49][0].getFileName(), "Top.txt");

    const auto lines = describe (e.createPresetBrowserMenu());
    EXPECT_FALSE (lines.contains ("Cat 50 >"));
    // 49 categories with one file each take the global indexes 0 to 48, so Top is index 49 and its
    // id is 50.
    EXPECT_EQ (lines[lines.size() - 1], "50 Top") << "the presets folder's own files come after every category";
}

TEST_F (PresetBrowser, scanListsOnlyPresetFilesOfEachFolder)
{
    auto& e = openEditor();
    EXPECT_EQ (e.presetSubFolderCount, 0) << "nothing is scanned before it is needed";

    const auto keys = category ("Keys");
    writePreset (keys.getChildFile ("Bass 10.txt"), "Bass 10", 0.5f);
    writePreset (keys.getChildFile ("bass 9.txt"), "bass 9", 0.5f);
    writePreset (keys.getChildFile ("Bass 1.txt"), "Bass 1", 0.5f);
    // None of the next three may be listed: a wrong extension, a folder whose name ends in ".txt",
    // and a preset one level too deep.
    keys.getChildFile ("notes.xml").replaceWithText ("<x/>");
    keys.getChildFile ("old.txt").createDirectory();
    writePreset (keys.getChildFile ("Deeper").getChildFile ("Hidden away.txt"), "Hidden away", 0.5f);
    // A leading dot does not keep a category or its files out of the scan.
    writePreset (category (".hidden").getChildFile ("Secret.txt"), "Secret", 0.5f);
    category ("Empty");

    e.scanPresetFolders();

    ASSERT_EQ (e.presetSubFolderCount, 3);
    EXPECT_EQ (e.presetSubFolders[0].getFileName(), ".hidden");
    EXPECT_EQ (e.presetFileCounts[0], 1);
    EXPECT_EQ (e.presetSubFolders[1].getFileName(), "Empty");
    EXPECT_EQ (e.presetFileCounts[1], 0);
    ASSERT_EQ (e.presetFileCounts[2], 3);
    EXPECT_EQ (e.presetFileLists[2][0].getFileName(), "Bass 1.txt");
    EXPECT_EQ (e.presetFileLists[2][1].getFileName(), "bass 9.txt");
    EXPECT_EQ (e.presetFileLists[2][2].getFileName(), "Bass 10.txt");

    for (int k = 3; k < 49; ++k)
        EXPECT_EQ (e.presetFileCounts[k], 0);
}
