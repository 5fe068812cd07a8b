#include "PluginEditor.h"
#include "../shared/XmlFileFormat.h"

// The main menu and the preset file commands: the folder a preset goes to, save, rename, save as,
// load, reset, copy and paste, the display scale, the manual and the About page.

namespace
{
    constexpr const char* clipboardFileName = "TempPreset.txt";
    constexpr const char* settingsFileName = "Setting.xml";
}

//==============================================================================
// Every menu opens at the mouse, where the click that asked for it was made.
void QuillonAudioProcessorEditor::showMenu (juce::PopupMenu menu,
                                            std::function<void (QuillonAudioProcessorEditor&, int)> apply)
{
    menu.showMenuAsync (juce::PopupMenu::Options().withDeletionCheck (*this),
                        [safe = juce::Component::SafePointer<QuillonAudioProcessorEditor> (this),
                         apply = std::move (apply)] (int itemId)
                        {
                            if (auto* editor = safe.getComponent())
                                apply (*editor, itemId);
                        });
}

void QuillonAudioProcessorEditor::showFileChooser (const juce::String& title, const juce::File& start, int chooserFlags,
                                                   std::function<void (QuillonAudioProcessorEditor&, const juce::File&)> apply)
{
    // The chooser lives in the editor and closes with it; a cancelled dialog gives juce::File().
    presetChooser = std::make_unique<juce::FileChooser> (title, start, "*.txt", true);
    presetChooser->launchAsync (chooserFlags,
                                [safe = juce::Component::SafePointer<QuillonAudioProcessorEditor> (this),
                                 apply = std::move (apply)] (const juce::FileChooser& chooser)
                                {
                                    if (auto* editor = safe.getComponent())
                                        apply (*editor, chooser.getResult());
                                });
}

void QuillonAudioProcessorEditor::showMainMenu()
{
    showMenu (createMainMenu(),
              [] (QuillonAudioProcessorEditor& editor, int itemId) { editor.applyMainMenuChoice (itemId); });
}

juce::PopupMenu QuillonAudioProcessorEditor::createMainMenu()
{
    // A knob change that the tree has not taken yet would otherwise leave "Undo" greyed out.
    GestureUndoSteps::takeValues (valueTreeState);

    auto& undo = audioProcessor.undoManager;
    const int scale = audioProcessor.uiScale;

    juce::PopupMenu scaling;
    scaling.setLookAndFeel (&buttonLookAndFeel);
    scaling.addItem (scale50Item, "50%", true, scale == 1);
    scaling.addItem (scale100Item, "100%", true, scale == 2);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&buttonLookAndFeel);
    menu.addItem (undoItem, "Undo", undo.canUndo(), false);
    menu.addItem (redoItem, "Redo", undo.canRedo(), false);
    menu.addSeparator();
    menu.addItem (saveItem, "Save", true, false);
    menu.addItem (renameAndSaveItem, "Rename and Save", true, false);
    menu.addItem (saveAsItem, "Save As...", true, false);
    menu.addSeparator();
    menu.addItem (loadPresetItem, "Load Preset", true, false);
    menu.addItem (resetPresetItem, "Reset Preset", true, false);
    menu.addSeparator();
    menu.addItem (copyPresetItem, "Copy Preset", true, false);
    menu.addItem (pastePresetItem, "Paste Preset", true, false);
    menu.addSeparator();
    menu.addItem (openPresetFolderItem, "Open Preset Folder", true, false);
    menu.addSeparator();
    menu.addSubMenu ("UI Scaling", scaling);
    menu.addSeparator();
    menu.addItem (manualItem, "Manual", true, false);
    menu.addItem (aboutItem, "About", true, false);
    return menu;
}

void QuillonAudioProcessorEditor::applyMainMenuChoice (int itemId)
{
    auto& undo = audioProcessor.undoManager;

    switch (itemId)
    {
        case undoItem:
            GestureUndoSteps::takeValues (valueTreeState);
            if (undo.canUndo())
                undo.undo();
            break;

        case redoItem:
            GestureUndoSteps::takeValues (valueTreeState);
            if (undo.canRedo())
                undo.redo();
            break;

        case saveItem:          savePreset(); break;
        case renameAndSaveItem: enterRenameMode(); break;
        case saveAsItem:        showSaveAsDialog(); break;
        case loadPresetItem:    showLoadDialog(); break;

        case resetPresetItem:
            // The reset opens its own undo step; the change before it must not end up inside.
            GestureUndoSteps::takeValues (valueTreeState);
            audioProcessor.resetPreset();
            GestureUndoSteps::takeValues (valueTreeState);
            audioProcessor.presetModified = true;
            updatePresetNameButton (true);
            break;

        case copyPresetItem:    copyPreset(); break;
        case pastePresetItem:   pastePreset(); break;

        case openPresetFolderItem:
            juce::File (audioProcessor.presetsFolder).revealToUser();
            break;

        case scale50Item:       setDisplayScale (1); break;
        case scale100Item:      setDisplayScale (2); break;
        case manualItem:        juce::URL (KADRO_MANUAL_URL).launchInDefaultBrowser(); break;
        case aboutItem:         showAboutPanel (true); break;
        default:                break;
    }
}

//==============================================================================
juce::File QuillonAudioProcessorEditor::getCurrentPresetFolder() const
{
    // presetFolderIndex may come from a project saved with other folders, or be 49 for "Presets"
    // itself: only a category of the last scan counts, whatever folder now stands at that place.
    const int index = audioProcessor.presetFolderIndex;

    if (index >= 0 && index < presetSubFolderCount && presetSubFolders[index].isDirectory())
        return presetSubFolders[index];

    return juce::File (audioProcessor.presetsFolder);
}

void QuillonAudioProcessorEditor::setFolderIndexFor (const juce::File& presetFileInTree)
{
    const auto folder = presetFileInTree.getParentDirectory();

    for (int i = 0; i < presetSubFolderCount; ++i)
        if (presetSubFolders[i] == folder)
            audioProcessor.presetFolderIndex = i;

    // A preset directly in "Presets" belongs there, so that "Save" writes it back where it was.
    if (folder == juce::File (audioProcessor.presetsFolder))
        audioProcessor.presetFolderIndex = PresetFiles::presetsFolderList;
}

//==============================================================================
void QuillonAudioProcessorEditor::rememberPresetFile (const juce::File& file)
{
    presetFile = file;
    presetFileName = audioProcessor.presetName;
}

juce::File QuillonAudioProcessorEditor::getOwnPresetFile() const
{
    // Known only for a preset that this window loaded or wrote; once the name has changed
    // otherwise (a project restored by the host, say) the record says nothing about the preset.
    if (presetFileName == audioProcessor.presetName && presetFile.existsAsFile())
        return presetFile;

    return {};
}

void QuillonAudioProcessorEditor::loadPreset (const juce::File& file)
{
    // The processor replaces its parameter tree only with a file it accepts.
    const auto stateBefore = valueTreeState.state;
    audioProcessor.loadPresetFile (file);

    if (valueTreeState.state != stateBefore)
        rememberPresetFile (file);
}

void QuillonAudioProcessorEditor::markPresetSaved (const juce::File& file)
{
    audioProcessor.presetModified = false;
    updatePresetNameButton (false);
    rememberPresetFile (file);
}

void QuillonAudioProcessorEditor::reportPresetNotSaved (const juce::File& file)
{
    audioProcessor.presetModified = true;
    updatePresetNameButton (true);

    presetDialog.tell ("Preset Not Saved",
                       "The preset \"" + audioProcessor.presetName + "\" could not be written to\n"
                           + file.getFullPathName(),
                       this);
}

void QuillonAudioProcessorEditor::askBeforeOverwriting (const juce::File& target, std::function<void()> write)
{
    // Without a known file, the one named after the preset in its folder is taken as its own:
    // that spares a question when a preset is saved again under its own name.
    auto ownFile = getOwnPresetFile();

    if (ownFile == juce::File())
        ownFile = PresetFiles::fileFor (getCurrentPresetFolder(), audioProcessor.presetName);

    if (! target.existsAsFile() || target == ownFile)
    {
        write();
        return;
    }

    presetDialog.ask ("Replace Preset?",
                      "A preset named \"" + target.getFileNameWithoutExtension() + "\" already exists in\n"
                          + target.getParentDirectory().getFullPathName() + "\n\nDo you want to replace it?",
                      "Replace", "Cancel", this,
                      [this, write = std::move (write)] (bool replace)
                      {
                          if (replace)
                              write();
                      });
}

//==============================================================================
void QuillonAudioProcessorEditor::savePreset()
{
    scanPresetFolders();
    const auto target = PresetFiles::fileFor (getCurrentPresetFolder(), audioProcessor.presetName);

    if (audioProcessor.savePresetFile (target))
        markPresetSaved (target);
    else
        reportPresetNotSaved (target);
}

void QuillonAudioProcessorEditor::enterRenameMode()
{
    renameEditor.setText (audioProcessor.presetName, true);

    for (auto* c : { (juce::Component*) &renameEditor, (juce::Component*) &renameSaveButton,
                     (juce::Component*) &renameCancelButton })
        c->setVisible (true);

    for (auto* c : { &mainMenuButton, &nextPresetButton, &prevPresetButton, &presetNameButton })
        c->setVisible (false);
}

void QuillonAudioProcessorEditor::leaveRenameMode()
{
    for (auto* c : { (juce::Component*) &renameEditor, (juce::Component*) &renameSaveButton,
                     (juce::Component*) &renameCancelButton })
        c->setVisible (false);

    for (auto* c : { &mainMenuButton, &nextPresetButton, &prevPresetButton, &presetNameButton })
        c->setVisible (true);
}

void QuillonAudioProcessorEditor::confirmRename()
{
    scanPresetFolders();
    const auto folder = getCurrentPresetFolder();

    // Only the file that holds this preset is renamed, and only when it lies in the folder that
    // receives the new file; a preset pasted, restored or loaded from elsewhere leaves every file.
    const auto ownFile = getOwnPresetFile();
    const auto renamedFile = (ownFile != juce::File() && ownFile.getParentDirectory() == folder) ? ownFile : juce::File();

    const auto newName = renameEditor.getText();
    const auto target = PresetFiles::fileFor (folder, newName);

    askBeforeOverwriting (target, [this, target, newName, renamedFile] { writeRename (target, newName, renamedFile); });
}

void QuillonAudioProcessorEditor::writeRename (const juce::File& target, const juce::String& newName,
                                               const juce::File& renamedFile)
{
    audioProcessor.presetName = newName;

    if (audioProcessor.savePresetFile (target))
    {
        // The old file goes only now that the preset is safe in its new one.
        if (renamedFile.existsAsFile() && renamedFile != target)
            renamedFile.deleteFile();

        markPresetSaved (target);
    }
    else
    {
        reportPresetNotSaved (target);
    }

    leaveRenameMode();
}

juce::File QuillonAudioProcessorEditor::getSaveAsStartFile()
{
    scanPresetFolders();

    // Offered with ".txt" in a category folder, without it in "Presets" itself.
    const auto folder = getCurrentPresetFolder();
    const auto named = PresetFiles::fileFor (folder, audioProcessor.presetName);
    const bool inCategory = folder != juce::File (audioProcessor.presetsFolder);
    return inCategory ? named : named.withFileExtension ({});
}

void QuillonAudioProcessorEditor::showSaveAsDialog()
{
    showFileChooser ("Save Preset As...", getSaveAsStartFile(),
                     juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                         | juce::FileBrowserComponent::warnAboutOverwriting,
                     [] (QuillonAudioProcessorEditor& editor, const juce::File& chosen) { editor.applySaveAs (chosen); });
}

void QuillonAudioProcessorEditor::applySaveAs (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto target = PresetFiles::withPresetExtension (chosen);

    // The dialog has asked about the name as typed; with ".txt" added it may name another preset.
    if (target == chosen)
        writeSaveAs (target);
    else
        askBeforeOverwriting (target, [this, target] { writeSaveAs (target); });
}

void QuillonAudioProcessorEditor::writeSaveAs (const juce::File& target)
{
    audioProcessor.presetName = target.getFileNameWithoutExtension();

    if (audioProcessor.savePresetFile (target))
        markPresetSaved (target);
    else
        reportPresetNotSaved (target);

    scanPresetFolders();
    setFolderIndexFor (target);
}

void QuillonAudioProcessorEditor::showLoadDialog()
{
    showFileChooser ("Load Preset", juce::File (audioProcessor.presetsFolder),
                     juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                     [] (QuillonAudioProcessorEditor& editor, const juce::File& chosen) { editor.applyLoad (chosen); });
}

void QuillonAudioProcessorEditor::applyLoad (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    loadPreset (chosen);
    audioProcessor.presetModified = false;
    updatePresetNameButton (false);
    scanPresetFolders();
    setFolderIndexFor (chosen);
}

//==============================================================================
void QuillonAudioProcessorEditor::copyPreset()
{
    audioProcessor.savePresetFile (audioProcessor.getDataFolder().getChildFile (clipboardFileName));
}

void QuillonAudioProcessorEditor::pastePreset()
{
    const auto clipboard = audioProcessor.getDataFolder().getChildFile (clipboardFileName);

    if (! clipboard.existsAsFile())
        return;

    // The copied values, under the current name: the preset keeps its file and is now modified.
    const auto name = audioProcessor.presetName;
    audioProcessor.loadPresetFile (clipboard);
    audioProcessor.presetName = name;
    audioProcessor.presetModified = true;
    updatePresetNameButton (true);
}

void QuillonAudioProcessorEditor::setDisplayScale (int scale)
{
    audioProcessor.uiScale = scale;
    applyScale();
    layoutComponents();
    repaint();

    juce::XmlElement setting ("Setting");
    setting.setAttribute ("Scaling", audioProcessor.uiScale);
    setting.writeTo (audioProcessor.getDataFolder().getChildFile (settingsFileName), xmlFileFormat());
}
