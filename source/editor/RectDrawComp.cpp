/*
 * Fills its bounds with one rounded rectangle, about 78 % opaque (alpha 0xc7).
 */
#include "RectDrawComp.h"

RectDrawComp::RectDrawComp() = default;

void RectDrawComp::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xc7161616));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
}

void RectDrawComp::resized()
{
}
