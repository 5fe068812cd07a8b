#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Look-and-feel of the rotary knobs (a thin pie-segment arc over the artwork's knob well), of the
// About page's Back button and of the popup menus shown from those controls.
class LooknFeel1 : public juce::LookAndFeel_V4,
                   public juce::Component
{
public:
    enum RotaryStyle
    {
        arcFromStart = 0,
        pointer = 1,
        bipolar = 2,
        bipolarOverRing = 3
    };

    LooknFeel1();
    ~LooknFeel1() override;

    // The centre factors place the knob's centre at x + width * 0.5 * factor (likewise for y).
    void setRotaryParameters (float newCentreXFactor, float newCentreYFactor, float newInnerProportion,
                              float newStartAngle, float newEndAngle,
                              juce::Colour newArcColour, juce::Colour newMenuPanelColour);
    void setRotaryStyle (int style);

    // Button
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // PopupMenu
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    // Slider
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    int rotaryStyle = arcFromStart;
    juce::Colour arcColour { 0xff7cb0db };
    juce::Colour menuPanelColour { 0xaa39444e };
    juce::Colour menuTextColour { 0xff7cb0db };
    juce::Colour menuHighlightedTextColour { 0xff101010 };
    juce::Colour menuHighlightColour { 0xff7cb0db };
    float innerProportion = 0.9f;
    float startAngle = 1.24f * juce::MathConstants<float>::pi;
    float endAngle = 2.76f * juce::MathConstants<float>::pi;
    float centreXFactor = 0.0f;
    float centreYFactor = 0.0f;
    int uiScale = 1;     // the editor's display scale, written by the editor

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LooknFeel1)
};
