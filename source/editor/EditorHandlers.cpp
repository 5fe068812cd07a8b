#include "PluginEditor.h"

// Clicks on the text buttons and links, and the rename field's keys. The handlers live with their
// menus: EditorPresetMenus.cpp (main menu, rename), EditorPresetBrowser.cpp (browser, arrows),
// EditorTypeMenus.cpp (type menus, randomize, bands). The two links open their address themselves
// (HyperlinkButton), so they match nothing here.

void QuillonAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &mainMenuButton)           showMainMenu();
    else if (button == &renameSaveButton)    confirmRename();
    else if (button == &renameCancelButton)  leaveRenameMode();
    else if (button == &presetNameButton)    showPresetBrowser();
    else if (button == &prevPresetButton)    stepPreset (-1);
    else if (button == &nextPresetButton)    stepPreset (1);
    else if (button == &randomizeButton)     randomizeParameters();
    else if (button == &bandButton1)         selectBand (0);
    else if (button == &bandButton2)         selectBand (1);
    else if (button == &bandButton3)         selectBand (2);
    else if (button == &driveTypeButton)     showTypeMenu (TypeMenu::drive);
    else if (button == &filterTypeButton)    showTypeMenu (TypeMenu::filter);
    else if (button == &compTypeButton)      showTypeMenu (TypeMenu::comp);
    else if (button == &aboutButton)         showAboutPanel (true);
    else if (button == &aboutCloseButton || button == &backButton)
        showAboutPanel (false);
}

void QuillonAudioProcessorEditor::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &renameEditor)
        confirmRename();
}

void QuillonAudioProcessorEditor::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &renameEditor)
        leaveRenameMode();
}
