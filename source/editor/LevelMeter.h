#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A flat one-colour bar; the slot around it is part of the background artwork.
class LevelMeter : public juce::Component
{
public:
    enum Mode
    {
        growsUp = 0,     // stands on the bottom edge
        hangsDown = 1    // hangs from the top edge (gain reduction)
    };

    LevelMeter();

    void setMode (int newMode);

    // Takes values in 0..1 that moved by more than 0.001; anything else (including NaN) is ignored.
    void setLevel (float newLevel);

    float getLevel() const noexcept { return level; }
    int getMode() const noexcept { return mode; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    float level = 0.0f;
    int mode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeter)
};
