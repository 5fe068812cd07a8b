/*
 * A JUCE look-and-feel whose state is a small set of public fields: a toggle style, toggle and
 * menu colours, and a display scale. An object holds one toggle style at a time, so the editor
 * keeps several, each set up for its kind of control. Components refer to a look-and-feel without
 * owning it, so an object must be detached from its controls before it is destroyed.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Look-and-feel of the text buttons, toggle switches, the rename field and every popup menu.
// Buttons get no face: they draw only their text, an LED ring, a caption or a veil over the
// artwork beneath them.
class LooknFeel4 : public juce::LookAndFeel_V4
{
public:
    // Selects the branch taken in drawToggleButton; the value is kept as an int in toggleStyle.
    enum ToggleStyle
    {
        // A small ring near the top-left corner, coloured by the switch's state.
        ledRing = 0,
        // The button's own text, so the button needs a caption to be visible.
        textOnly = 1,
        // Uses a fixed dark colour, so the toggle colours have no influence here.
        veilWhenOff = 2
    };

    LooknFeel4();
    ~LooknFeel4() override;

    void setToggleStyle (int style);
    void setToggleColours (juce::Colour onColour, juce::Colour offColour);

    // Button
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // Depends on the height passed in and on uiScale; drawButtonText calls it with the button's
    // current height.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // TextEditor
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    // AlertWindow
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;

    // PopupMenu
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    // Also supplies the font for getIdealPopupMenuItemSize, so changing it changes the row widths.
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    // Used for a switch that is both on and enabled; every other state takes toggleOffColour.
    juce::Colour toggleOnColour { 0xff9eb1c4 };
    juce::Colour toggleOffColour { 0xff697382 };
    // Handed to the scroll arrow drawing along with menuTextColour.
    juce::Colour menuArrowStripColour { 0xff393f49 };
    // Also colours the separators, at half opacity.
    juce::Colour menuTextColour { 0xff79a4c5 };
    juce::Colour menuHighlightedTextColour { 0xff111314 };
    juce::Colour menuHighlightColour { 0xff79a4c5 };
    int uiScale = 1;     // the editor's display scale, written by the editor
    int toggleStyle = ledRing;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LooknFeel4)
};
