#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stylised picture of the three equaliser bands and their sum. Each band follows a fixed shape
// law (rounded steps for the shelves, a bell for the peak), not the filters' real response.
class FilterGraph : public juce::Component
{
public:
    FilterGraph();
    ~FilterGraph() override;

    // band: 0 low shelf (band 1), 1 peak (band 2), 2 high shelf (band 3); values are normalised.
    // Stores frequency, 1 - q and 1 - level, then repaints.
    void setBandValues (int band, float frequency, float q, float level);

    // The band drawn on top; outside 0..2 nothing is drawn.
    void setSelectedBand (int band);

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int numPoints = 100;

private:
    float lowShelfFreq = 0.6f, lowShelfShape = 0.5f, lowShelfLevel = 0.9f;
    float highShelfFreq = 0.6f, highShelfShape = 0.5f, highShelfLevel = 0.9f;
    float peakFreq = 0.6f, peakShape = 0.5f, peakLevel = 0.9f;
    int selectedBand = 0;
    juce::Colour lowShelfColour { 0xff669dcc };
    juce::Colour peakColour { 0xff669dcc };
    juce::Colour highShelfColour { 0xff669dcc };
    juce::Colour sumColour { 0xff669dcc };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterGraph)
};
