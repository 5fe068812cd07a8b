#pragma once

#include <juce_graphics/juce_graphics.h>

// Paints the editor's controls, with sample values, over a page of the artwork, using the editor's
// own look-and-feels and widgets at the layout's positions: a picture for checking the alignment.
namespace ControlsPreview
{
    juce::Image renderMainPageWithControls (const juce::Image& mainPage, int scale);
}
