#include "LevelMeter.h"

LevelMeter::LevelMeter() = default;

void LevelMeter::setMode (int newMode)
{
    mode = newMode;
}

void LevelMeter::setLevel (float newLevel)
{
    // The comparison is false for NaN, so a NaN is ignored with everything out of range; small
    // moves are dropped so that a steady signal costs no repaints.
    if (std::abs (newLevel - level) > 0.001f && newLevel >= 0.0f && newLevel <= 1.0f)
    {
        level = newLevel;
        repaint();
    }
}

void LevelMeter::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff669dcc));

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bar = h * level;

    if (mode == growsUp)
        g.fillRect (juce::Rectangle<float> (0.0f, h - bar, w, bar));
    else if (mode == hangsDown)
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, bar));
}

void LevelMeter::resized()
{
}
