#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Translucent dark rounded veil laid over the buttons of the equaliser bands not on show.
class RectDrawComp : public juce::Component
{
public:
    RectDrawComp();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RectDrawComp)
};
