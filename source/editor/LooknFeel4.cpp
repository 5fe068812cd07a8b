/*
 * Paints text buttons, toggle switches, a text field and popup menus through JUCE's look-and-feel
 * callbacks. The two setters just store a style and colours; the callbacks read those fields, the
 * menu colours and uiScale whenever JUCE asks for drawing, so a change shows at the next repaint
 * and not before. Menu rows, section headers and scroll arrows are passed on to PopupMenuDrawing
 * with this object's colours, while the menu panel and the separators are painted here.
 */
#include "LooknFeel4.h"
#include "PopupMenuDrawing.h"

LooknFeel4::LooknFeel4() = default;
LooknFeel4::~LooknFeel4() = default;

// Stores the value as it comes. A number that matches no ToggleStyle makes drawToggleButton paint
// nothing.
void LooknFeel4::setToggleStyle (int style)
{
    toggleStyle = style;
}

// The alpha of offColour has no effect on screen, because drawToggleButton replaces it with its
// own.
void LooknFeel4::setToggleColours (juce::Colour onColour, juce::Colour offColour)
{
    toggleOnColour = onColour;
    toggleOffColour = offColour;
}

//==============================================================================
void LooknFeel4::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
    // Text buttons have no face: the artwork beneath them is the face.
}

juce::Font LooknFeel4::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The text follows the button's height up to a cap that grows with the display scale: at scale
    // 1 a 20 pixel button gets 12.0, and a 30 pixel one would get 18.0 but stops at 12.5.
    return { juce::jmin (0.6f * (float) buttonHeight, 12.5f * (float) uiScale), juce::Font::bold };
}

void LooknFeel4::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));

    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId
                                                  : juce::TextButton::textColourOffId;
    // A disabled button keeps its hue at half its opacity, so the on and off colours stay
    // distinguishable.
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // A button without width has no room to fit text into. Otherwise the caption may wrap to two
    // lines, and the final 0 selects JUCE's default limit for squeezing text horizontally.
    if (button.getWidth() > 0)
        g.drawFittedText (button.getButtonText(), 0, 0, button.getWidth(), button.getHeight(),
                          juce::Justification::centred, 2, 0.0f);
}

void LooknFeel4::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto s = (float) uiScale;
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    // A switch that is on but disabled is drawn exactly like one that is off.
    const auto isLit = button.getToggleState() && button.isEnabled();

    // The cast picks the 0 to 255 overload of withAlpha; 0x66 is 102 of 255, or 40 % opacity.
    g.setColour (isLit ? toggleOnColour : toggleOffColour.withAlpha ((juce::uint8) 0x66));

    switch (toggleStyle)
    {
        case ledRing:
            // Always at the top-left corner: the switch's area reaches over the caption beside the LED.
            g.drawEllipse (2.0f * s, 2.0f * s, 8.0f * s, 8.0f * s, 1.8f * s);
            break;

        case textOnly:
            // The same height rule as getTextButtonFont, with a lower cap of 11 units.
            g.setFont ({ juce::jmin (0.6f * (float) h, 11.0f * s), juce::Font::bold });

            if (w > 0)
                g.drawFittedText (button.getButtonText(), 0, 0, w, h, juce::Justification::centred, 2, 0.0f);
            break;

        case veilWhenOff:
            if (! isLit)
            {
                // Replaces the colour chosen above with a dark grey at about 65 % opacity (0xa6 is
                // 166 of 255). When lit, nothing is drawn and the artwork shows at full strength.
                g.setColour (juce::Colour (0xa61a1a1a));
                g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 2.0f);
            }
            break;

        default:
            break;
    }
}

//==============================================================================
void LooknFeel4::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    // Inset by 2 pixels on each side, which leaves a gap between the fill and the outline drawn
    // along the edge.
    g.fillRoundedRectangle (2.0f, 2.0f, (float) width - 4.0f, (float) height - 4.0f, 5.0f);
}

void LooknFeel4::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Fields placed directly in an alert window, and disabled fields, get no outline.
    if (dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr || ! editor.isEnabled())
        return;

    // A read-only field keeps the plain outline even while it has the focus, as typing cannot
    // change it.
    const auto colourId = editor.hasKeyboardFocus (true) && ! editor.isReadOnly()
                              ? juce::TextEditor::focusedOutlineColourId
                              : juce::TextEditor::outlineColourId;

    g.setColour (editor.findColour (colourId));
    // The half-pixel offset centres the 1 pixel line on the outermost pixels, so it stays sharp
    // and is not cut off at the edge.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, 5.0f, 1.0f);
}

//==============================================================================
void LooknFeel4::drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>&, juce::TextLayout&)
{
}

//==============================================================================
void LooknFeel4::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (0xff000000));
    // Covers the full rectangle first, so the border and the corners outside the rounded panel are
    // opaque black.
    g.fillRect (0, 0, width, height);
    g.setColour (juce::Colour (0xff151515));
    g.fillRoundedRectangle (2.0f, 2.0f, (float) width - 4.0f, (float) height - 4.0f, 2.0f);
}

void LooknFeel4::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                    bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                    bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                                    const juce::Drawable* icon, const juce::Colour*)
{
    if (isSeparator)
    {
        g.setColour (menuTextColour.withAlpha ((juce::uint8) 0x7f));
        // A bar 2 pixels thick around the row's middle: in a row 10 high it starts at 4 and ends
        // at 6. It begins 2 pixels in on the left and runs to the right edge.
        g.fillRect (area.getX() + 2, area.getY() + area.getHeight() / 2 - 1, area.getWidth() - 2, 2);
        return;
    }

    // The colour JUCE can supply for a single item is left unnamed in the signature, so rows take
    // their colours from this object alone.
    PopupMenuDrawing::drawItem (*this, g, area, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText,
                                icon, { menuTextColour, menuHighlightedTextColour, menuHighlightColour },
                                getPopupMenuFont());
}

void LooknFeel4::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                             const juce::String& sectionName)
{
    PopupMenuDrawing::drawSectionHeader (g, area, sectionName, getPopupMenuFont(), menuTextColour);
}

// Rows, headers and the size calculation use this one font, which keeps the measured width in step
// with the drawn text.
juce::Font LooknFeel4::getPopupMenuFont()
{
    return { 14.0f * (float) uiScale, juce::Font::plain };
}

void LooknFeel4::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    PopupMenuDrawing::drawUpDownArrow (g, width, height, isScrollUpArrow, menuArrowStripColour, menuTextColour);
}

void LooknFeel4::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                            int& idealWidth, int& idealHeight)
{
    PopupMenuDrawing::getIdealItemSize (text, isSeparator, standardMenuItemHeight, getPopupMenuFont(), 1.3f,
                                        idealWidth, idealHeight);
}
