/*
 * Draws rotary knobs, buttons and popup menus from settings held in the instance. The two rotary
 * setters store geometry, colours and style, and the drawing functions read them at the next
 * paint. Menu backgrounds and separators are drawn here, while items, section headers and scroll
 * arrows go to PopupMenuDrawing with this object's colours and font. The same font serves
 * measuring and drawing, so a change to it affects both.
 */
#include "LooknFeel1.h"
#include "PopupMenuDrawing.h"

LooknFeel1::LooknFeel1() = default;
LooknFeel1::~LooknFeel1() = default;

// Nothing is repainted here, so a knob already on screen keeps its look until its next paint.
// Centre factors of 1 put the circle in the middle of the slider. Angles are in radians, clockwise
// from twelve o'clock, and innerProportion is the size of the hole: near 1 leaves a thin ring. The
// panel colour affects menus, not knobs.
void LooknFeel1::setRotaryParameters (float newCentreXFactor, float newCentreYFactor, float newInnerProportion,
                                      float newStartAngle, float newEndAngle,
                                      juce::Colour newArcColour, juce::Colour newMenuPanelColour)
{
    centreXFactor = newCentreXFactor;
    centreYFactor = newCentreYFactor;
    innerProportion = newInnerProportion;
    startAngle = newStartAngle;
    endAngle = newEndAngle;
    arcColour = newArcColour;
    menuPanelColour = newMenuPanelColour;
}

void LooknFeel1::setRotaryStyle (int style)
{
    rotaryStyle = style;
}

//==============================================================================
void LooknFeel1::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                   float, float, juce::Slider&)
{
    // A style outside this range draws nothing, not even the ring.
    if (rotaryStyle < arcFromStart || rotaryStyle > bipolarOverRing)
        return;

    // The slider's own rotary angles are ignored: every knob of one instance shares startAngle/endAngle.
    const auto radius = (float) (juce::jmax (width / 2, height / 2) - 2);
    // For a 72 x 72 slider with factors of 1 the radius is 36 - 2 = 34, so the circle starts 2
    // pixels in and is 68 wide. The radius follows the longer side, so on uneven bounds the circle
    // overruns the shorter one.
    const auto left = (float) x + (float) width * 0.5f * centreXFactor - radius;
    const auto top = (float) y + (float) height * 0.5f * centreYFactor - radius;
    const auto diameter = 2.0f * radius;

    // Position 0..1 maps linearly to the angle, so 0.5 lands on middle, the zero point of the
    // bipolar styles.
    const auto angle = (endAngle - startAngle) * position + startAngle;
    const auto middle = (startAngle + endAngle) * 0.5f;

    if (rotaryStyle == bipolarOverRing)
    {
        juce::Path ring;
        // The factors scale the angles themselves, not the span between them: a start of 4.0
        // becomes 3.8 and an end of 8.0 becomes 8.16. The ring is filled first so that the arc
        // lies over it.
        ring.addPieSegment (left, top, diameter, diameter, startAngle * 0.95f, endAngle * 1.02f, 0.7f);
        g.setColour (juce::Colour (0xdd111111));
        g.fillPath (ring);
    }

    float from = 0.0f, to = 0.0f;

    switch (rotaryStyle)
    {
        case arcFromStart:
            // The extra 0.05 radians at both ends keep a sliver of 0.1 visible at position 0,
            // where the arc would otherwise have no width.
            from = startAngle - 0.05f;
            to = angle + 0.05f;
            break;

        case pointer:
            from = angle - 0.05f;
            to = angle + 0.05f;
            break;

        case bipolar:
        {
            const auto p = (double) position;

            // Close to the centre the arc would shrink to almost nothing, so it starts 0.1 before
            // the angle: at exactly 0.5 a sliver of 0.1 radians remains. Away from the centre it
            // runs between middle and the current angle.
            if (p > 0.49 && p < 0.51)  { from = angle - 0.1f;   to = middle; }
            else if (p < 0.5)          { from = angle - 0.05f;  to = middle; }
            else                       { from = middle - 0.05f; to = angle + 0.05f; }
            break;
        }

        default: // bipolarOverRing
            // No separate centre case is needed, as both branches extend past middle and the
            // angle; at the centre the arc is 0.1 radians wide.
            if (angle < middle)        { from = angle - 0.05f;  to = middle + 0.05f; }
            else                       { from = middle - 0.05f; to = angle + 0.05f; }
            break;
    }

    juce::Path arc;
    // Moving in by 2 and taking 4 off the diameter keeps the arc concentric with the ring.
    arc.addPieSegment (left + 2.0f, top + 2.0f, diameter - 4.0f, diameter - 4.0f, from, to, innerProportion);
    g.setColour (arcColour.withAlpha (1.0f));
    g.fillPath (arc);
}

//==============================================================================
void LooknFeel1::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                       bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto s = (float) uiScale;
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // Pressed is tested before highlighted, since a pressed button is usually under the mouse as
    // well. The colour passed in is ignored.
    g.setColour (juce::Colour (shouldDrawButtonAsDown ? 0xff101010
                                                      : shouldDrawButtonAsHighlighted ? 0xff202020 : 0xff151515));
    g.fillRoundedRectangle (s, s, w - 2.0f * s, h - 2.0f * s, 3.0f * s);

    g.setColour (juce::Colour (0x8884a7b5));
    // The half-pixel inset centres the 1 pixel line on the outermost pixels, which keeps it sharp.
    // Unlike the fill's inset, it does not grow with uiScale.
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 5.0f, 1.0f);
}

//==============================================================================
void LooknFeel1::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The panel colour is translucent, so opaque black goes underneath and also fills the corners
    // that the rounded panel leaves out.
    g.setColour (juce::Colour (0xff000000));
    g.fillRect (0, 0, width, height);
    // The cast picks the 0..255 overload of withAlpha, where 0x66 is 40%; the float overload
    // expects 0..1.
    g.setColour (menuPanelColour.withAlpha ((juce::uint8) 0x66));
    g.fillRoundedRectangle (2.0f, 2.0f, (float) width - 4.0f, (float) height - 4.0f, 2.0f);
}

void LooknFeel1::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                    bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                    bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                                    const juce::Drawable* icon, const juce::Colour*)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // In an area 9 pixels high, 4 + 4 = 8 rows are removed and the line takes the last one. At
        // 8 or less nothing is left, so no line appears.
        r.removeFromTop (juce::jmin (r.getHeight(), r.getHeight() / 2 + 4));
        g.setColour (juce::Colour (0x50000000));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // The per-item text colour passed by JUCE is unnamed above and has no effect; items use this
    // object's three menu colours.
    PopupMenuDrawing::drawItem (*this, g, area, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText,
                                icon, { menuTextColour, menuHighlightedTextColour, menuHighlightColour },
                                getPopupMenuFont());
}

void LooknFeel1::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                             const juce::String& sectionName)
{
    PopupMenuDrawing::drawSectionHeader (g, area, sectionName, getPopupMenuFont(), menuTextColour);
}

juce::Font LooknFeel1::getPopupMenuFont()
{
    // The height follows uiScale: 12 at scale 1, 24 at scale 2.
    return { 12.0f * (float) uiScale, juce::Font::bold };
}

void LooknFeel1::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    PopupMenuDrawing::drawUpDownArrow (g, width, height, isScrollUpArrow, menuPanelColour, menuTextColour);
}

void LooknFeel1::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                            int& idealWidth, int& idealHeight)
{
    // Measuring with the drawing font keeps the item width in step with the text drawn later.
    PopupMenuDrawing::getIdealItemSize (text, isSeparator, standardMenuItemHeight, getPopupMenuFont(), 1.4f,
                                        idealWidth, idealHeight);
}
