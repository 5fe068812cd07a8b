#include "PluginEditor.h"

// Clicks on the text buttons and links, and the rename field's keys.
//
// Not wired yet: the main menu, the preset arrows and browser, rename, randomize, the type menus,
// the band buttons and the About and Back buttons dispatch from here. Until then a click on any of
// them does nothing. The two links open their address themselves (HyperlinkButton), whatever
// this handler does.

void QuillonAudioProcessorEditor::buttonClicked (juce::Button*)
{
}

void QuillonAudioProcessorEditor::textEditorReturnKeyPressed (juce::TextEditor&)
{
}

void QuillonAudioProcessorEditor::textEditorEscapeKeyPressed (juce::TextEditor&)
{
}
