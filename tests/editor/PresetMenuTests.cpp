/*
 * Each test prepares preset files or processor state in a temporary home, runs a command through
 * the same editor functions that a menu, button or dialog result would reach, and then compares
 * files, parameters and button texts. State passes between steps through the processor's name,
 * folder index and modified mark, and through the editor's knowledge of the file a preset was
 * loaded from. That knowledge decides which file a rename may delete, so the rename tests load
 * through the browser first. Questions stay open in presetDialog until a test answers them, and a
 * test must check isAsking before it does.
 */
#include "PresetEditorFixture.h"

#include <limits>
#include <vector>

// The main menu and its preset file commands, driven by item id, checked on disk and in the
// parameters after each.
namespace
{
    using Editor = QuillonAudioProcessorEditor;

    // Adds the steps the tests share: loading so that the editor remembers the source file,
    // renaming in one go, and telling whether the rename controls have replaced the normal ones.
    class MainMenu : public PresetEditor
    {
    protected:
        // Loads a preset the way the browser does, so that the editor knows which file it came from.
        void loadThroughBrowser (Editor& e, const juce::File& file)
        {
            // Item ids are taken from a menu built at this moment, so files written just before
            // the call are in it and the id matches what applyPresetBrowserChoice expects.
            const auto menu = e.createPresetBrowserMenu();

            // The second argument makes the iterator descend into sub-menus, where presets inside
            // a category are listed. Items are matched by file name, not by the name stored in the
            // file, so "Bar.txt" is found as "Bar" even when it holds "Foo".
            for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
                if (it.getItem().isEnabled && it.getItem().text == file.getFileNameWithoutExtension())
                {
                    e.applyPresetBrowserChoice (it.getItem().itemID);
                    // The first match wins, so a test should not use the same file name in two
                    // categories.
                    return;
                }

            // This records a failure without stopping the caller, whose later checks then run with
            // the previous preset still loaded.
            ADD_FAILURE() << "not in the browser: " << file.getFullPathName();
        }

        // Goes through the whole rename as a user would. If the new name belongs to another preset
        // the call returns with the question still open, and the caller has to answer it.
        void rename (Editor& e, const juce::String& newName)
        {
            // Entering rename mode fills the text field with the current name, so the new text has
            // to be set after this and not before.
            e.applyMainMenuChoice (Editor::renameAndSaveItem);
            e.renameEditor.setText (newName, false);
            e.buttonClicked (&e.renameSaveButton);
        }

        // Both halves of the switch are checked: the three rename controls are shown and the four
        // normal ones hidden. isVisible reads a component's own flag, so this works although the
        // editor is not on the desktop.
        static bool inRenameMode (Editor& e)
        {
            return e.renameEditor.isVisible() && e.renameSaveButton.isVisible() && e.renameCancelButton.isVisible()
                && ! e.mainMenuButton.isVisible() && ! e.presetNameButton.isVisible()
                && ! e.prevPresetButton.isVisible() && ! e.nextPresetButton.isVisible();
        }
    };
}

//==============================================================================
TEST_F (MainMenu, listsEveryItemInOrderWithItsIds)
{
    auto& e = openEditor();

    // Ids do not follow the order of the menu, and describe also counts separators and sub-menu
    // items as lines. Other tests pick lines by position, such as 0 for Undo and 17 for 100%, so a
    // new item here moves those too.
    EXPECT_EQ (describe (e.createMainMenu()),
               juce::StringArray ({ "13 Undo (off)", "14 Redo (off)", "-",
                                    "1 Save", "2 Rename and Save", "3 Save As...", "-",
                                    "4 Load Preset", "5 Reset Preset", "-",
                                    "6 Copy Preset", "7 Paste Preset", "-",
                                    "8 Open Preset Folder", "-",
                                    "UI Scaling >", "  9 50% (ticked)", "  10 100%", "-",
                                    "11 Manual", "12 About" }));
}

TEST_F (MainMenu, undoAndRedoTakeBackAndRepeatTheLastKnobDrag)
{
    auto& e = openEditor();
    dragParameter (ParamID::mix, 0.25f);

    // The drag is undoable as soon as it ends, before the tree's own timer has run.
    auto lines = describe (e.createMainMenu());
    EXPECT_EQ (lines[0], "13 Undo");
    EXPECT_EQ (lines[1], "14 Redo (off)");

    e.applyMainMenuChoice (Editor::undoItem);
    // Mix starts at 1.0 in a fresh processor, so this is the value from before the drag.
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 1.0f);
    EXPECT_EQ (describe (e.createMainMenu())[1], "14 Redo");

    e.applyMainMenuChoice (Editor::redoItem);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.25f);

    // With nothing to redo the command does nothing.
    e.applyMainMenuChoice (Editor::redoItem);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.25f);
}

// JUCE reports a menu closed without a choice as item id 0, so 0 must never become the id of a
// command.
TEST_F (MainMenu, aDismissedMenuChangesNothing)
{
    auto& e = openEditor();
    writePreset (presets().getChildFile ("Bass.txt"), "Bass", 0.3f);
    // Taken after the editor has opened and the preset is written, so that any difference later
    // comes from the menu choice alone.
    const auto filesBefore = filesBelow (home.getFolder());

    e.applyMainMenuChoice (0);

    EXPECT_EQ (filesBelow (home.getFolder()), filesBefore);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 1.0f);
    EXPECT_FALSE (processor->presetModified.load());
    EXPECT_FALSE (e.presetDialog.isOpen());
}

//==============================================================================
TEST_F (MainMenu, saveWritesIntoTheFolderOfTheCurrentIndexAndOnlyACategoryInUse)
{
    auto& e = openEditor();
    category ("Bass");
    category ("Atmos");   // sorts first: index 0

    struct Case { int folderIndex; juce::String expectedFolder; };

    // 49 stands for "Presets" itself. With two categories only 0 and 1 name a folder; 2, 1000 and
    // the negative values must fall back to "Presets" and not be used to look up a folder. The
    // smallest int is included because negating it or subtracting from it overflows.
    for (const auto& c : { Case { 49, "Presets" }, Case { 0, "Atmos" }, Case { 1, "Bass" }, Case { 2, "Presets" },
                           Case { -5, "Presets" }, Case { 1000, "Presets" },
                           Case { std::numeric_limits<int>::min(), "Presets" } })
    {
        SCOPED_TRACE ("presetFolderIndex " + juce::String (c.folderIndex));
        // A name of its own for each case means that a file left by an earlier case cannot satisfy
        // the check.
        processor->presetName = "Saved " + juce::String (c.folderIndex);
        processor->presetFolderIndex = c.folderIndex;
        // Set before every save, so that finding it cleared afterwards shows that this save did
        // it.
        processor->presetModified = true;

        e.applyMainMenuChoice (Editor::saveItem);

        const auto folder = c.expectedFolder == "Presets" ? presets() : presets().getChildFile (c.expectedFolder);
        const auto file = folder.getChildFile (processor->presetName + ".txt");
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
        EXPECT_EQ (presetNameIn (file), processor->presetName);
        EXPECT_FALSE (processor->presetModified.load());
        EXPECT_EQ (e.presetNameButton.getButtonText(), processor->presetName);
    }

    // Of 60 categories only the first 49 are in use: index 55 is not one of them.
    for (int i = 0; i < 60; ++i)
        category ("Z" + juce::String (i));

    // There are more than 55 folders on disk now, so index 55 would find one if only the folder
    // count were checked. The usable indexes are 0 to 48.
    processor->presetName = "Beyond";
    processor->presetFolderIndex = 55;
    e.applyMainMenuChoice (Editor::saveItem);
    EXPECT_TRUE (presets().getChildFile ("Beyond.txt").existsAsFile());
}

TEST_F (MainMenu, aFailedSaveKeepsTheModifiedMarkAndSaysSo)
{
    auto& e = openEditor();
    processor->presetName = "Blocked";
    // A folder standing in the file's place blocks the write whatever rights the user running the
    // tests has, which a read-only file would not do for root.
    presets().getChildFile ("Blocked.txt").createDirectory();   // no file can be written there
    processor->presetModified = true;

    e.applyMainMenuChoice (Editor::saveItem);

    EXPECT_TRUE (processor->presetModified.load());
    EXPECT_EQ (e.presetNameButton.getButtonText(), "Blocked *");
    EXPECT_TRUE (e.presetDialog.isOpen());
    // Open but not asking is what tells a plain notice from a question that waits for yes or no.
    EXPECT_FALSE (e.presetDialog.isAsking());
    EXPECT_EQ (e.presetDialog.getTitle(), "Preset Not Saved");
    EXPECT_TRUE (e.presetDialog.getMessage().contains ("Blocked.txt"));
}

TEST_F (MainMenu, presetNamesWrittenLikePathsNeverLeaveTheFolder)
{
    auto& e = openEditor();
    const auto workingFolder = juce::File::getCurrentWorkingDirectory();
    // A relative path that slipped through could end up in the working folder, so its contents are
    // compared too. Nothing else may write there while the test runs.
    const auto workingFilesBefore = filesBelow (workingFolder);

    // Covers parent and current folder, the home shorthand, both kinds of separator, drive and
    // absolute paths, an empty and a hidden name, Windows device names, and 400 characters, which
    // is longer than common file systems allow for one name.
    const juce::StringArray names { "..", ".", "~", "~x", "~/x", "../../outside", "..\\..\\x", "C:\\x", "/etc/x",
                                    "", ".hidden", "CON", "nul.txt", juce::String::repeatedString ("long", 100) };

    for (const auto& name : names)
    {
        SCOPED_TRACE ("name \"" + name + "\"");
        processor->presetName = name;
        e.applyMainMenuChoice (Editor::saveItem);

        // The expected file comes from PresetFiles::fileFor, so the test does not fix how a name
        // is cleaned. What it does fix is that the file holds the name unaltered, checked straight
        // after its own save in case two names lead to the same file.
        const auto file = PresetFiles::fileFor (presets(), name);
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
        EXPECT_EQ (presetNameIn (file), name);
        EXPECT_FALSE (e.presetDialog.isOpen());
    }

    // Files may lie directly in "Presets" or directly in the data folder. One in any deeper folder
    // would mean that a separator in a name had created that folder.
    for (const auto& f : presets().getParentDirectory().findChildFiles (juce::File::findFiles, true, "*"))
        EXPECT_TRUE (f.getParentDirectory() == presets() || f.getParentDirectory() == home.getDataFolder())
            << f.getFullPathName();

    // Looks at the whole temporary home, where a "~" expanded to the home folder or a ".." would
    // have put its file.
    for (const auto& f : home.getFolder().findChildFiles (juce::File::findFiles, true, "*.txt"))
        EXPECT_TRUE (f.isAChildOf (home.getDataFolder())) << f.getFullPathName();

    EXPECT_EQ (filesBelow (workingFolder), workingFilesBefore);
}

//==============================================================================
TEST_F (MainMenu, renameWritesTheNewFileThenRemovesTheOldOne)
{
    auto& e = openEditor();
    const auto folder = category ("Bass Sounds");
    const auto oldFile = writePreset (folder.getChildFile ("Bass.txt"), "Bass", 0.3f);
    loadThroughBrowser (e, oldFile);

    e.applyMainMenuChoice (Editor::renameAndSaveItem);
    EXPECT_TRUE (inRenameMode (e));
    EXPECT_EQ (e.renameEditor.getText(), "Bass");
    EXPECT_TRUE (oldFile.existsAsFile()) << "nothing is saved on entering rename mode";

    e.renameEditor.setText ("Bass 2", false);
    e.buttonClicked (&e.renameSaveButton);

    const auto newFile = folder.getChildFile ("Bass 2.txt");
    EXPECT_TRUE (newFile.existsAsFile());
    EXPECT_EQ (presetNameIn (newFile), "Bass 2");
    // 0.3 is the value from the old file, so the rename carried the loaded settings over and not
    // the defaults.
    EXPECT_FLOAT_EQ (mixIn (newFile), 0.3f);
    EXPECT_FALSE (oldFile.exists());
    EXPECT_EQ (processor->presetName, "Bass 2");
    EXPECT_FALSE (processor->presetModified.load());
    EXPECT_FALSE (inRenameMode (e));
    // The tick shows that the editor now regards the new file as the source. The next rename
    // depends on that to know which file to remove.
    EXPECT_TRUE (describe (e.createPresetBrowserMenu()).contains ("  1 Bass 2 (ticked)"));

    // Confirming without a change writes the same file again.
    rename (e, "Bass 2");
    // Old and new file are the same here, so removing the old one after writing would delete the
    // preset that was just saved.
    EXPECT_TRUE (newFile.existsAsFile());
    EXPECT_EQ (filesBelow (folder), juce::StringArray ({ "Bass 2.txt" }));
}

TEST_F (MainMenu, renameKeepsTheOldFileWhenTheNewOneCannotBeWritten)
{
    auto& e = openEditor();
    const auto oldFile = writePreset (presets().getChildFile ("Bass.txt"), "Bass", 0.3f);
    loadThroughBrowser (e, oldFile);
    // As in the failed save, a folder in the file's place makes the write fail.
    presets().getChildFile ("Blocked.txt").createDirectory();

    rename (e, "Blocked");

    EXPECT_TRUE (oldFile.existsAsFile());
    EXPECT_EQ (presetNameIn (oldFile), "Bass");
    // The processor already carries the new name although nothing was written under it, so the
    // mark has to show that this state is not on disk.
    EXPECT_TRUE (processor->presetModified.load());
    EXPECT_EQ (e.presetNameButton.getButtonText(), "Blocked *");
    EXPECT_EQ (e.presetDialog.getTitle(), "Preset Not Saved");
}

TEST_F (MainMenu, renameRemovesOnlyTheFileThePresetCameFrom)
{
    auto& e = openEditor();

    // A file renamed on disk: it still holds the name "Foo", and another preset owns "Foo.txt".
    const auto loaded = writePreset (presets().getChildFile ("Bar.txt"), "Foo", 0.3f);
    // A rename that worked out the old file from the preset's name would delete this one.
    const auto other = writePreset (presets().getChildFile ("Foo.txt"), "Foo", 0.7f);
    loadThroughBrowser (e, loaded);
    // The test only means something if the name came from inside the file and not from "Bar.txt",
    // so it stops here otherwise.
    ASSERT_EQ (processor->presetName, "Foo");

    rename (e, "Baz");

    EXPECT_TRUE (presets().getChildFile ("Baz.txt").existsAsFile());
    EXPECT_FALSE (loaded.exists());
    EXPECT_TRUE (other.existsAsFile());
    EXPECT_FLOAT_EQ (mixIn (other), 0.7f);
}

TEST_F (MainMenu, renameOfAPresetWithoutAFileRemovesNothing)
{
    // A preset that was never loaded here (pasted, restored from a project, or a fresh instance)
    // has no file of its own, even when one carries its name.
    const auto unrelated = writePreset (presets().getChildFile ("Default.txt"), "Default", 0.7f);
    auto& e = openEditor();
    // The fresh processor has the same name as the file on disk, which is the coincidence this
    // test needs.
    ASSERT_EQ (processor->presetName, "Default");

    rename (e, "Fresh");

    EXPECT_TRUE (presets().getChildFile ("Fresh.txt").existsAsFile());
    EXPECT_TRUE (unrelated.existsAsFile());
    EXPECT_FLOAT_EQ (mixIn (unrelated), 0.7f);

    // A preset loaded from outside the presets tree keeps its file too.
    const auto outside = writePreset (home.getFolder().getChildFile ("Elsewhere.txt"), "Elsewhere", 0.4f);
    e.applyLoad (outside);
    rename (e, "Moved");
    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_TRUE (presets().getChildFile ("Moved.txt").existsAsFile());
}

TEST_F (MainMenu, renameOntoAnotherPresetAsksBeforeReplacingIt)
{
    auto& e = openEditor();
    const auto bass = writePreset (presets().getChildFile ("Bass.txt"), "Bass", 0.3f);
    const auto lead = writePreset (presets().getChildFile ("Lead.txt"), "Lead", 0.7f);
    loadThroughBrowser (e, bass);

    // Only the question is raised here; neither file is touched before the answer.
    rename (e, "Lead");
    ASSERT_TRUE (e.presetDialog.isAsking());
    EXPECT_TRUE (e.presetDialog.getMessage().contains ("Lead"));

    // Declining puts the old name back but leaves the rename controls open with "Lead" still in
    // the field, which is why pressing Return below asks the same question again.
    e.presetDialog.answer (false);
    EXPECT_FLOAT_EQ (mixIn (lead), 0.7f);
    EXPECT_TRUE (bass.existsAsFile());
    EXPECT_EQ (processor->presetName, "Bass");
    EXPECT_TRUE (inRenameMode (e)) << "the name can be changed again";

    e.textEditorReturnKeyPressed (e.renameEditor);
    ASSERT_TRUE (e.presetDialog.isAsking());
    e.presetDialog.answer (true);

    // "Lead.txt" now holds the values of "Bass" (0.3 in place of 0.7) under its own name, and only
    // now is the old file gone.
    EXPECT_FLOAT_EQ (mixIn (lead), 0.3f);
    EXPECT_EQ (presetNameIn (lead), "Lead");
    EXPECT_FALSE (bass.exists());
    EXPECT_FALSE (inRenameMode (e));
    EXPECT_FALSE (e.presetDialog.isOpen());
}

TEST_F (MainMenu, escapeAndCancelLeaveTheNameAndFilesUntouched)
{
    auto& e = openEditor();
    const auto bass = writePreset (presets().getChildFile ("Bass.txt"), "Bass", 0.3f);
    loadThroughBrowser (e, bass);
    const auto filesBefore = filesBelow (presets());

    e.applyMainMenuChoice (Editor::renameAndSaveItem);
    e.renameEditor.setText ("Other", false);
    e.textEditorEscapeKeyPressed (e.renameEditor);

    EXPECT_FALSE (inRenameMode (e));
    EXPECT_EQ (processor->presetName, "Bass");
    EXPECT_EQ (filesBelow (presets()), filesBefore);

    e.applyMainMenuChoice (Editor::renameAndSaveItem);
    // The abandoned text "Other" must not come back: the field is filled from the processor's name
    // each time rename mode starts.
    EXPECT_EQ (e.renameEditor.getText(), "Bass");
    e.buttonClicked (&e.renameCancelButton);
    EXPECT_FALSE (inRenameMode (e));
    EXPECT_EQ (filesBelow (presets()), filesBefore);
}

//==============================================================================
TEST_F (MainMenu, saveAsTakesTheNameFromTheChosenFileAndAddsTheExtension)
{
    auto& e = openEditor();
    const auto keys = category ("Keys");
    category ("Atmos");
    // An arbitrary value, there to show that saving updates the folder index but leaves
    // presetIndex alone.
    processor->presetIndex = 7;
    setParameter (ParamID::mix, 0.4f);

    e.applySaveAs (keys.getChildFile ("Pad Soft"));

    const auto written = keys.getChildFile ("Pad Soft.txt");
    EXPECT_TRUE (written.existsAsFile());
    EXPECT_FALSE (keys.getChildFile ("Pad Soft").exists());
    EXPECT_EQ (presetNameIn (written), "Pad Soft");
    EXPECT_FLOAT_EQ (mixIn (written), 0.4f);
    EXPECT_EQ (processor->presetName, "Pad Soft");
    EXPECT_FALSE (processor->presetModified.load());
    // Categories are numbered in sorted order, so "Atmos" is 0 and "Keys" is 1, although "Keys"
    // was created first.
    EXPECT_EQ (processor->presetFolderIndex, 1);
    EXPECT_EQ (processor->presetIndex, 7);

    // Written exactly where the dialog says, and a file in "Presets" itself belongs there.
    e.applySaveAs (presets().getChildFile ("Lead.txt"));
    EXPECT_TRUE (presets().getChildFile ("Lead.txt").existsAsFile());
    EXPECT_EQ (processor->presetName, "Lead");
    EXPECT_EQ (processor->presetFolderIndex, 49);

    const auto before = filesBelow (home.getFolder());
    // An empty File stands for a file dialog closed without a choice.
    e.applySaveAs (juce::File());
    EXPECT_EQ (filesBelow (home.getFolder()), before) << "a cancelled dialog writes nothing";
}

TEST_F (MainMenu, saveAsOffersTheCurrentNameWithTheExtensionOnlyInACategory)
{
    auto& e = openEditor();
    const auto keys = category ("Keys");
    // The colon and the slash cannot stay in a file name. They are dropped without a replacement
    // while the space stays, which gives "Lead AB".
    processor->presetName = "Lead: A/B";

    processor->presetFolderIndex = 49;
    EXPECT_EQ (e.getSaveAsStartFile(), presets().getChildFile ("Lead AB"));

    processor->presetFolderIndex = 0;
    EXPECT_EQ (e.getSaveAsStartFile(), keys.getChildFile ("Lead AB.txt"));

    // Index 3 has no folder behind it, as "Keys" is the only category, so the offer is the same as
    // for 49.
    processor->presetFolderIndex = 3;
    EXPECT_EQ (e.getSaveAsStartFile(), presets().getChildFile ("Lead AB"));
}

TEST_F (MainMenu, saveAsOntoAnotherPresetWithoutTheExtensionAsksFirst)
{
    auto& e = openEditor();
    const auto lead = writePreset (presets().getChildFile ("Lead.txt"), "Lead", 0.7f);
    setParameter (ParamID::mix, 0.2f);

    // The chosen path "Lead" does not exist, so a check on it would find nothing to replace. The
    // question has to be decided on "Lead.txt", the file that will be written.
    e.applySaveAs (presets().getChildFile ("Lead"));
    ASSERT_TRUE (e.presetDialog.isAsking());
    e.presetDialog.answer (false);
    EXPECT_FLOAT_EQ (mixIn (lead), 0.7f);
    EXPECT_EQ (processor->presetName, "Default");

    // A refusal is not remembered, so the same choice asks again.
    e.applySaveAs (presets().getChildFile ("Lead"));
    ASSERT_TRUE (e.presetDialog.isAsking());
    e.presetDialog.answer (true);
    EXPECT_FLOAT_EQ (mixIn (lead), 0.2f);
    EXPECT_EQ (processor->presetName, "Lead");
}

TEST_F (MainMenu, loadReadsTheChosenFileAndFindsItsCategory)
{
    auto& e = openEditor();
    const auto keys = category ("Keys");
    category ("Atmos");
    const auto file = writePreset (keys.getChildFile ("Organ.txt"), "Organ", 0.35f);
    processor->presetIndex = 4;

    e.applyLoad (file);

    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.35f);
    EXPECT_EQ (processor->presetName, "Organ");
    EXPECT_FALSE (processor->presetModified.load());
    EXPECT_EQ (e.presetNameButton.getButtonText(), "Organ");
    EXPECT_EQ (processor->presetFolderIndex, 1);
    EXPECT_EQ (processor->presetIndex, 4);
    // Loading leaves no undo step behind, so Undo cannot bring back values from before the load.
    EXPECT_FALSE (processor->undoManager.canUndo());

    // A file that is not a preset leaves the values and the name; the mark is cleared all the same.
    const auto notes = home.getFolder().getChildFile ("notes.txt");
    notes.replaceWithText ("not a preset");
    // Moves Mix away from the loaded 0.35, so that a failed load which fell back to the last
    // preset or to the defaults would be noticed.
    setParameter (ParamID::mix, 0.6f);
    e.applyLoad (notes);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.6f);
    EXPECT_EQ (processor->presetName, "Organ");
    EXPECT_FALSE (processor->presetModified.load());

    e.applyLoad (juce::File());
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.6f);
}

TEST_F (MainMenu, resetSetsEveryParameterBackWithMixAtHalf)
{
    auto& e = openEditor();
    processor->presetName = "Bass";
    setParameter (ParamID::mix, 0.9f);
    setParameter (ParamID::eqFreq1, 0.8f);
    // The tree must hold 0.9 and 0.8 before the reset, because undo goes back to what the tree
    // last recorded and not to values it has yet to take.
    letTreeTakeValues();

    e.applyMainMenuChoice (Editor::resetPresetItem);

    // Reset gives Mix 0.5, unlike the 1.0 of a fresh processor, so it is not simply a return to
    // the starting values.
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.5f);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::eqFreq1), 0.22f);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::power), 1.0f);
    EXPECT_EQ (processor->presetName, "Bass");
    EXPECT_TRUE (processor->presetModified.load());
    EXPECT_EQ (e.presetNameButton.getButtonText(), "Bass *");

    // One undo step takes the whole reset back, and only the reset.
    e.applyMainMenuChoice (Editor::undoItem);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.9f);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::eqFreq1), 0.8f);
}

TEST_F (MainMenu, pasteRestoresTheCopiedValuesUnderTheCurrentName)
{
    auto& e = openEditor();
    const auto clipboard = home.getDataFolder().getChildFile ("TempPreset.txt");
    processor->presetModified = false;

    // Without a copied file, paste must leave the preset unmarked, as no value has changed.
    e.applyMainMenuChoice (Editor::pastePresetItem);
    EXPECT_FALSE (processor->presetModified.load()) << "nothing to paste yet";

    processor->presetName = "Copied";
    setParameter (ParamID::mix, 0.3f);
    e.applyMainMenuChoice (Editor::copyPresetItem);
    ASSERT_TRUE (clipboard.existsAsFile());
    EXPECT_FLOAT_EQ (mixIn (clipboard), 0.3f);

    // The copied file holds the name "Copied". Changing the name, the value and the mark first
    // shows that paste takes over the values only and then marks the preset as modified.
    processor->presetName = "Current";
    setParameter (ParamID::mix, 0.8f);
    processor->presetModified = false;
    e.applyMainMenuChoice (Editor::pastePresetItem);

    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 0.3f);
    EXPECT_EQ (processor->presetName, "Current");
    EXPECT_TRUE (processor->presetModified.load());
    EXPECT_EQ (e.presetNameButton.getButtonText(), "Current *");
    // The copy lies beside the "Presets" folder and not in it, so the browser must not list it.
    EXPECT_FALSE (describe (e.createPresetBrowserMenu()).joinIntoString ("\n").contains ("TempPreset"));
}

TEST_F (MainMenu, scaleChoiceResizesTheWindowAndWritesTheSettingsFileExactly)
{
    auto& e = openEditor();
    const auto settings = home.getDataFolder().getChildFile ("Setting.xml");

    // The whole text is compared, including the CRLF line ends and the blank line after the
    // declaration. The stored number is the scale, 1 or 2, not the percentage.
    const auto expected = [] (int scale)
    {
        return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Setting Scaling=\"")
               + juce::String (scale) + "\"/>\r\n";
    };

    e.applyMainMenuChoice (Editor::scale100Item);
    EXPECT_EQ (processor->uiScale, 2);
    // At scale 2 both sides are twice those of scale 1: 2 x 794 = 1588 and 2 x 331 = 662.
    EXPECT_EQ (e.getWidth(), 1588);
    EXPECT_EQ (e.getHeight(), 662);
    EXPECT_EQ (settings.loadFileAsString(), expected (2));
    EXPECT_EQ (describe (e.createMainMenu())[17], "  10 100% (ticked)");

    e.applyMainMenuChoice (Editor::scale50Item);
    EXPECT_EQ (e.getWidth(), 794);
    EXPECT_EQ (settings.loadFileAsString(), expected (1));

    // Choosing the current scale writes the file again.
    settings.deleteFile();
    e.applyMainMenuChoice (Editor::scale50Item);
    EXPECT_EQ (settings.loadFileAsString(), expected (1));
}

TEST_F (MainMenu, aboutShowsTheAboutPage)
{
    auto& e = openEditor();
    e.applyMainMenuChoice (Editor::aboutItem);
    EXPECT_TRUE (e.aboutCloseButton.isVisible());
    EXPECT_FALSE (e.mainMenuButton.isVisible());
}

//==============================================================================
TEST_F (MainMenu, closingTheWindowDuringAQuestionOrMenuDropsTheAnswer)
{
    auto& e = openEditor();
    const auto lead = writePreset (presets().getChildFile ("Lead.txt"), "Lead", 0.7f);
    setParameter (ParamID::mix, 0.2f);

    e.applySaveAs (presets().getChildFile ("Lead"));
    ASSERT_TRUE (e.presetDialog.isAsking());
    // Two menus and a file dialog are opened on top of the unanswered question, so the editor is
    // destroyed with several results still outstanding.
    e.showMainMenu();
    e.showTypeMenu (Editor::TypeMenu::drive);
    e.showLoadDialog();

    closeEditor();
    // Results of menus and dialogs arrive as messages, so callbacks that outlive the editor run
    // here. They must not reach the destroyed editor or count as a yes.
    dispatchPendingMessages();

    EXPECT_FLOAT_EQ (mixIn (lead), 0.7f);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

//==============================================================================
// Clicked through their buttons, every menu opens where the mouse is, drawn by the editor's
// button look-and-feel, wherever its button lies in the window.
TEST_F (MainMenu, everyMenuOpensAtTheMouseWithTheButtonLookAndFeel)
{
    auto& e = openEditor();
    e.setTopLeftPosition (20, 20);
    // Menu positions are screen positions, so unlike the other tests this one needs the editor as
    // a real window on a display.
    e.addToDesktop (0);
    e.setVisible (true);

    // At scale 1 the window covers about 20 to 814 across and 20 to 351 down, so this point is
    // clear of it.
    const juce::Point<int> mouse (1300, 900);     // right of and below the whole window
    juce::Desktop::setMousePosition (mouse);

    if (juce::Desktop::getMousePosition() != mouse)
        GTEST_SKIP() << "this display does not let the pointer be moved";

    auto openMenu = []
    {
        auto& desktop = juce::Desktop::getInstance();

        // JUCE names its menu windows "menu". The visibility check leaves out one that has been
        // dismissed but not yet deleted.
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window->getName() == "menu" && window->isVisible())
                return window;

        return static_cast<juce::Component*> (nullptr);
    };

    for (auto* button : { static_cast<juce::Button*> (&e.mainMenuButton), static_cast<juce::Button*> (&e.presetNameButton),
                          static_cast<juce::Button*> (&e.driveTypeButton), static_cast<juce::Button*> (&e.filterTypeButton),
                          static_cast<juce::Button*> (&e.compTypeButton) })
    {
        SCOPED_TRACE (button->getButtonText());
        // Keeps the button far enough from the mouse that a menu opened next to its button could
        // not pass the position check below.
        ASSERT_FALSE (button->getScreenBounds().expanded (40).contains (mouse));

        e.buttonClicked (button);
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr);

        // The menu's corner lies at the mouse, give or take its border.
        EXPECT_TRUE (menu->getScreenBounds().expanded (8).contains (mouse)) << menu->getScreenBounds().toString();
        // Compares addresses, so the menu must use the editor's own object and not another one of
        // the same type.
        EXPECT_EQ (&menu->getLookAndFeel(), &e.buttonLookAndFeel);

        // The menu has to be gone before the next button is clicked, or openMenu could return this
        // one again. Dismissing it finishes only once the messages have been handled.
        juce::PopupMenu::dismissAllActiveMenus();
        dispatchPendingMessages();
    }

    e.removeFromDesktop();
}
