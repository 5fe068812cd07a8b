#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws the plug-in's background artwork on the 794 x 331 design grid. A scale of 2 draws the
// same picture at twice the resolution (every shape is scaled, nothing is upsampled).
namespace FaceArtwork
{
    juce::Image renderMainPage (int scale);
    juce::Image renderAboutPage (int scale);
}
