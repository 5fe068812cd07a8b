/*
 * Paints the two background pages as vector shapes in design units, taking most positions from
 * FaceLayout, and returns them as images at a whole-number scale. renderPage creates the image,
 * puts the scale on the Graphics context and hands that context to a drawing function, so the code
 * below it can ignore resolution. The main page goes from background to top bar to sections, and a
 * section lays its opaque panel first and then its captions, knobs, frames and slots. The about
 * page renders the main page, blurs it, and paints a dark veil and the credits over it. The
 * helpers share no state except the context, whose colour and font stay as the last call left
 * them, so a step must set its own before it paints.
 */
#include "FaceArtwork.h"
#include "editor/FaceLayout.h"

#include <functional>
#include <iostream>

namespace FaceArtwork
{
namespace
{
    using juce::Colour;
    using R = juce::Rectangle<float>;
    using namespace FaceLayout;

    namespace Palette
    {
        // Opaque ARGB values. Pairs ending in Top and Bottom are the two ends of a vertical
        // gradient. Translucent whites and blacks for highlights and shadows are written out where
        // they are used.
        const Colour backgroundTop      { 0xff1a1d21 };
        const Colour backgroundBottom   { 0xff121417 };
        const Colour topBarTop          { 0xff121417 };
        const Colour topBarBottom       { 0xff0d0f11 };
        const Colour topBarEdge         { 0xff262a30 };
        const Colour panelTop           { 0xff23272c };
        const Colour panelBottom        { 0xff1c1f23 };
        const Colour panelEdge          { 0xff2d3238 };
        const Colour recessFill         { 0xff0d0f11 };
        const Colour recessRim          { 0xff07080a };
        const Colour frameFill          { 0xff111316 };
        const Colour frameEdge          { 0xff343a42 };
        const Colour track              { 0xff2b3037 };
        const Colour tick               { 0xff3b434c };
        const Colour tickEnd            { 0xff5b6671 };
        const Colour caption            { 0xff8b97a3 };
        const Colour title              { 0xffc7d0d9 };
        const Colour dim                { 0xff5c6670 };
        const Colour icon               { 0xff8aa3ba };
        const Colour accent             { 0xff669dcc };
        const Colour accentLight        { 0xff7cb0db };
        const Colour nameText           { 0xffe4ecf3 };
        const Colour band1              { 0xffc56161 };
        const Colour band2              { 0xffc5ba5f };
        const Colour band3              { 0xff8ac55f };
    }

    // The knobs' travel, as the editor's knob look-and-feels draw it.
    const float knobStartAngle = 1.28f * juce::MathConstants<float>::pi;
    // The end lies beyond a full turn so that end minus start is the positive sweep: 1.45 pi, or
    // 261 degrees, running clockwise from 230.4 degrees over the top to 131.4. The midpoint is
    // 2.005 pi, less than one degree past twelve o'clock.
    const float knobEndAngle = 2.73f * juce::MathConstants<float>::pi;

    // Section panels, on whole units so their edges stay crisp at both scales.
    const R ioPanel         { 28, 44, 300, 126 };
    // The panels form three columns with gaps of 10 units between them: 28 to 328, 338 to 586 and
    // 596 to 766. This panel and the separation panel share the first column, 28 to 208 and 216 to
    // 328, and the lowest panels all end at 310. A change to one rectangle therefore usually needs
    // a matching change to its neighbours.
    const R compPanel       { 28, 180, 180, 130 };
    const R separationPanel { 216, 180, 112, 130 };
    const R headerPanel     { 338, 46, 248, 32 };
    const R eqPanel         { 338, 86, 248, 224 };
    const R drivePanel      { 596, 44, 170, 126 };
    const R filterPanel     { 596, 180, 170, 130 };

    R toR (const Box& b) { return b.toFloat(); }

    // The kerning is a fraction of the font height, not a distance: 0.12 at height 9 adds 1.08
    // units after a glyph. A larger font therefore spreads its letters further with the same
    // factor.
    juce::Font uiFont (float height, bool bold, float kerning = 0.0f)
    {
        juce::Font font (height, bold ? juce::Font::bold : juce::Font::plain);
        font.setExtraKerningFactor (kerning);
        return font;
    }

    // Measures in design units. It serves both the fit check in drawLabel and the callers that set
    // several texts side by side, so both agree on where a text ends.
    float textWidth (const juce::String& text, const juce::Font& font)
    {
        // JUCE adds the extra kerning after the last glyph too; it is not part of the visible text.
        return font.getStringWidthFloat (text) - font.getExtraKerningFactor() * font.getHeight();
    }

    // Draws one line of text in the given area and reports on the error stream when it does not
    // fit. The warning does not stop the run: the label is still drawn, so watch the generator's
    // output after changing a caption, a font or a layout box.
    void drawLabel (juce::Graphics& g, const juce::String& text, R area, const juce::Font& font, Colour colour,
                    juce::Justification justification = juce::Justification::centred)
    {
        const auto width = textWidth (text, font);

        // Some callers pass an area cut to exactly the measured width, so the small tolerance
        // keeps float rounding from raising a false warning.
        if (width > area.getWidth() + 0.01f)
            std::cerr << "warning: \"" << text << "\" is " << width << " units wide, its place " << area.getWidth() << "\n";

        // Compensate the trailing kerning so centred and right-aligned text sits where it is measured.
        const auto trailing = font.getExtraKerningFactor() * font.getHeight();

        if (justification.testFlags (juce::Justification::horizontallyCentred))
            area = area.translated (0.5f * trailing, 0.0f);
        else if (justification.testFlags (juce::Justification::right))
            area = area.translated (trailing, 0.0f);

        g.setFont (font);
        g.setColour (colour);
        // The final false turns ellipses off, so a label that is too long shows no dots in the
        // picture; the warning above is what reveals it.
        g.drawText (text, area.withWidth (area.getWidth() + trailing), justification, false);
    }

    // The y axis points down, hence the minus before the cosine: angle 0 gives (cx, cy - radius)
    // and a quarter turn gives (cx + radius, cy).
    juce::Point<float> onCircle (float cx, float cy, float radius, float angle)
    {
        // 0 at twelve o'clock, clockwise, as Path::addPieSegment counts.
        return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
    }

    void fillCircle (juce::Graphics& g, float cx, float cy, float radius)
    {
        g.fillEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);
    }

    //==============================================================================
    void drawBackground (juce::Graphics& g)
    {
        // This opaque gradient must come first, as it covers the whole page; everything after it
        // is layered on top.
        g.setGradientFill ({ Palette::backgroundTop, 0.0f, 0.0f, Palette::backgroundBottom, 0.0f, (float) height, false });
        g.fillRect (R (0, 0, (float) width, (float) height));

        // A faint light from the top centre keeps the large dark area from looking flat.
        g.setGradientFill ({ Colour (0x0cffffff), (float) width * 0.5f, 60.0f,
                             Colour (0x00ffffff), (float) width * 0.5f, 360.0f, true });
        // The light is a radial gradient centred 60 units down, and its second point 300 units
        // below sets the radius. It starts at an alpha of 12 out of 255 and has faded to nothing
        // at that distance, so the fill can cover the whole page without leaving an edge.
        g.fillRect (R (0, 0, (float) width, (float) height));

        // The bar takes the top 36 units, followed by a light line and a dark line of one unit
        // each. It ends at 38, which leaves 6 units before the highest panels at 44.
        g.setGradientFill ({ Palette::topBarTop, 0.0f, 0.0f, Palette::topBarBottom, 0.0f, 36.0f, false });
        g.fillRect (R (0, 0, (float) width, 36));
        g.setColour (Palette::topBarEdge);
        g.fillRect (R (0, 36, (float) width, 1));
        g.setColour (Colour (0x66000000));
        g.fillRect (R (0, 37, (float) width, 1));
    }

    // Works from back to front: shadow, body, outline, highlight. The body is opaque, so whatever
    // belongs on a panel has to be drawn after this call.
    void drawPanel (juce::Graphics& g, R r)
    {
        const auto corner = 5.0f;

        // The shadow is half a unit larger all round and moved down by one, so once the body
        // covers it, it shows mainly as a thin dark line along the bottom.
        g.setColour (Colour (0x50000000));
        g.fillRoundedRectangle (r.translated (0.0f, 1.0f).expanded (0.5f), corner);

        g.setGradientFill ({ Palette::panelTop, 0.0f, r.getY(), Palette::panelBottom, 0.0f, r.getBottom(), false });
        g.fillRoundedRectangle (r, corner);

        g.setColour (Palette::panelEdge);
        // A stroke is centred on its path. Pulling the path in by half the line width keeps the
        // one-unit outline inside the panel and on whole units, and the corner radius shrinks by
        // the same half to stay concentric.
        g.drawRoundedRectangle (r.reduced (0.5f), corner - 0.5f, 1.0f);

        // The highlight sits just under the top outline and stops short of the rounded corners: on
        // a panel 300 wide it is 290 long.
        g.setColour (Colour (0x0fffffff));
        g.fillRect (R (r.getX() + corner, r.getY() + 1.0f, r.getWidth() - 2.0f * corner, 1.0f));
    }

    // A dark area sunk into the panel: rim, darker top edge and a faint light lip below.
    void drawRecess (juce::Graphics& g, R r, float corner, Colour fill)
    {
        // The lip is the full shape moved down by one unit. The rim drawn next hides all of it but
        // the lowest edge, so the order of these two fills matters.
        g.setColour (Colour (0x12ffffff));
        g.fillRoundedRectangle (r.translated (0.0f, 1.0f), corner);

        g.setColour (Palette::recessRim);
        g.fillRoundedRectangle (r, corner);

        const auto inner = r.reduced (1.0f);
        // The dark upper edge blends into the fill colour over 6 units. The limit keeps the
        // gradient's end inside recesses shallower than that, so they still reach the full colour
        // at their bottom.
        g.setGradientFill ({ fill.darker (0.35f), 0.0f, inner.getY(), fill, 0.0f,
                             juce::jmin (inner.getBottom(), inner.getY() + 6.0f), false });
        // The inner corner is one unit tighter to follow the rim, and is held at zero for a recess
        // whose own corner is smaller than one.
        g.fillRoundedRectangle (inner, juce::jmax (0.0f, corner - 1.0f));
    }

    // Draws an empty plate for a type or limit button, with the same lip below as a recess. No
    // text goes inside it; the TYPE captions are placed beside or above.
    void drawFrame (juce::Graphics& g, const Box& box)
    {
        const auto r = toR (box);
        g.setColour (Colour (0x10ffffff));
        g.fillRoundedRectangle (r.translated (0.0f, 1.0f), 3.0f);
        g.setColour (Palette::frameFill);
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (Palette::frameEdge);
        g.drawRoundedRectangle (r.reduced (0.5f), 2.5f, 1.0f);
    }

    // Socket for the LED ring that LooknFeel4 draws at the switch's top-left corner, then the
    // section caption beside it, inside the switch's click area.
    void drawSwitchCaption (juce::Graphics& g, const Box& sw, const juce::String& caption)
    {
        // The socket's centre is derived from the same inset and diameter constants that describe
        // the LED, so it follows when either changes. The radii below are fixed numbers and do
        // not.
        const auto cx = (float) (sw.x + ledInset) + 0.5f * (float) ledDiameter;
        const auto cy = (float) (sw.y + ledInset) + 0.5f * (float) ledDiameter;

        // Discs from large to small, each covering the middle of the one before: a lip shifted
        // down by 0.6, the rim at 6.2, the well at 5.4 and a dark centre at 2.6. The well is
        // darker at the top, which makes it look sunk.
        g.setColour (Colour (0x14ffffff));
        fillCircle (g, cx, cy + 0.6f, 6.2f);
        g.setColour (Palette::recessRim);
        fillCircle (g, cx, cy, 6.2f);
        g.setGradientFill ({ Colour (0xff0a0b0d), cx, cy - 5.0f, Colour (0xff171a1e), cx, cy + 5.0f, false });
        fillCircle (g, cx, cy, 5.4f);
        g.setColour (Colour (0xff0c0d0f));
        fillCircle (g, cx, cy, 2.6f);

        // The text starts 15 units in, past the socket, and may use the rest of the switch's
        // width. A switch 80 wide leaves 65 for its caption before drawLabel warns.
        const auto textLeft = (float) sw.x + 15.0f;
        drawLabel (g, caption, R (textLeft, (float) sw.y, (float) sw.right() - textLeft, 12.0f),
                   uiFont (9.0f, true, 0.12f), Palette::title, juce::Justification::centredLeft);
    }

    // Paints the fixed parts of a knob from the outside in: ticks, groove, track, cap and caption.
    // All radii are fixed design units around the knob's centre, so a different knob size moves
    // the centre and the caption but does not resize the drawing.
    void drawKnob (juce::Graphics& g, const KnobPlace& knob, bool bipolar, const juce::String& caption)
    {
        const auto cx = knob.centreX();
        const auto cy = knob.centreY();
        const auto travel = knobEndAngle - knobStartAngle;

        // Scale ticks outside the value arc; the ends (and a bipolar knob's centre) stand out.
        constexpr int numTicks = 11;

        for (int i = 0; i < numTicks; ++i)
        {
            // Eleven ticks make ten equal steps of 26.1 degrees. Dividing by one less than the
            // count puts the last tick exactly on the end angle.
            const auto angle = knobStartAngle + travel * (float) i / (float) (numTicks - 1);
            const auto isEnd = i == 0 || i == numTicks - 1;
            // Tick 5 of 0 to 10 is the middle one. This relies on an odd number of ticks; with an
            // even number no tick would fall on the centre.
            const auto isCentre = bipolar && i == numTicks / 2;
            const auto outer = isEnd || isCentre ? 36.4f : 35.4f;

            g.setColour (isEnd || isCentre ? Palette::tickEnd : Palette::tick);
            g.drawLine ({ onCircle (cx, cy, 33.8f, angle), onCircle (cx, cy, outer, angle) }, 0.9f);
        }

        // Groove and track under the value arc (outer radius 32, inner about 30.3).
        juce::Path groove;
        // The last argument is the inner radius as a share of the outer one, so 29.2 / 33 leaves a
        // ring from 29.2 to 33. The ticks start at 33.8, just clear of it.
        groove.addPieSegment (cx - 33.0f, cy - 33.0f, 66.0f, 66.0f, knobStartAngle - 0.07f, knobEndAngle + 0.07f,
                              29.2f / 33.0f);
        g.setColour (Colour (0xff0c0e10));
        g.fillPath (groove);

        juce::Path track;
        // The track covers 30.2 to 32 and overshoots the travel by 0.05 radians against the
        // groove's 0.07. The groove therefore stays visible as a dark border on both sides and at
        // both ends.
        track.addPieSegment (cx - 32.0f, cy - 32.0f, 64.0f, 64.0f, knobStartAngle - 0.05f, knobEndAngle + 0.05f,
                             30.2f / 32.0f);
        g.setColour (Palette::track);
        g.fillPath (track);

        // The cap: a soft shadow, a lit rim and a slightly concave face for the value label.
        for (int i = 4; i > 0; --i)
        {
            // Four discs with radii 28.4, 27.7, 27.0 and 26.3, each about 10 percent black. They
            // add up to roughly 35 percent where all overlap and thin out towards the edge, which
            // gives a soft shadow without a blur.
            g.setColour (Colour (0x1a000000));
            fillCircle (g, cx, cy + 1.6f, 25.6f + 0.7f * (float) i);
        }

        g.setGradientFill ({ Colour (0xff353b42), cx, cy - 26.0f, Colour (0xff181b1f), cx, cy + 26.0f, false });
        fillCircle (g, cx, cy, 26.0f);

        // A ring of one unit just inside the cap's edge, bright at the top and faded out 8 units
        // below the centre, so the light seems to come from above.
        g.setGradientFill ({ Colour (0x38ffffff), cx, cy - 26.0f, Colour (0x00ffffff), cx, cy + 8.0f, false });
        g.drawEllipse (cx - 25.5f, cy - 25.5f, 51.0f, 51.0f, 1.0f);

        // The face runs from dark to light, the reverse of the cap behind it, and this reversal is
        // what makes it look hollow. The cap stays visible as a ring from 22 to 26.
        g.setGradientFill ({ Colour (0xff17191d), cx, cy - 22.0f, Colour (0xff252a2f), cx, cy + 22.0f, false });
        fillCircle (g, cx, cy, 22.0f);

        g.setColour (Colour (0x55000000));
        g.drawEllipse (cx - 22.0f, cy - 22.0f, 44.0f, 44.0f, 0.8f);

        // The caption's area is 8 units wider than the knob on both sides, which gives long words
        // such as RESONANCE room. It hangs 69 units below the knob's top whatever the knob's size.
        drawLabel (g, caption, R ((float) knob.x - 8.0f, (float) knob.y + 69.0f, (float) knob.size + 16.0f, 9.0f),
                   uiFont (8.0f, true, 0.14f), Palette::caption);
    }

    // A narrow slot whose inside is exactly the meter's (or clip light's) area.
    void drawMeterSlot (juce::Graphics& g, const Box& meter)
    {
        // The slot is grown by one unit because drawRecess spends one unit on its rim: a meter 4
        // wide gets a recess 6 wide with a 4 wide inside. The corner of 1 becomes 0 inside, so the
        // meter's square corners fit.
        drawRecess (g, toR (meter).expanded (1.0f), 1.0f, Colour (0xff121417));
    }

    // Takes the centre and the top instead of a box, so a caption can be centred under a pair of
    // meters. The text has 40 units of width before drawLabel warns.
    void drawSmallCaption (juce::Graphics& g, const juce::String& text, float centreX, float top)
    {
        drawLabel (g, text, R (centreX - 20.0f, top, 40.0f, 8.0f), uiFont (7.0f, true, 0.14f), Palette::dim);
    }

    //==============================================================================
    void drawVelmoraMark (juce::Graphics& g, R area, Colour glyphColour, Colour textColour)
    {
        // The ring is 14 across and centred 8 units in, so with its stroke it fits within the
        // first 16 units. The name starts at 20, and the area must hold that offset plus the text.
        const auto cx = area.getX() + 8.0f;
        const auto cy = area.getCentreY();

        g.setColour (glyphColour);
        g.drawEllipse (cx - 7.0f, cy - 7.0f, 14.0f, 14.0f, 1.1f);

        juce::Path v;
        v.startNewSubPath (cx - 3.6f, cy - 3.0f);
        v.lineTo (cx, cy + 3.6f);
        v.lineTo (cx + 3.6f, cy - 3.0f);
        g.strokePath (v, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        drawLabel (g, "VELMORA", area.withTrimmedLeft (20.0f), uiFont (9.5f, true, 0.3f), textColour,
                   juce::Justification::centredLeft);
    }

    // Glyph, gap and name add up to the width the mark needs. The 16 + 6 must equal the 22 trimmed
    // off in drawLumenformMark, or the right-aligned credit in the top bar shifts.
    float lumenformMarkWidth (const juce::Font& nameFont)
    {
        return 16.0f + 6.0f + textWidth ("LUMENFORM", nameFont);
    }

    // Glyph (a small light with its halo) then the name, starting at area's left edge.
    void drawLumenformMark (juce::Graphics& g, R area, const juce::Font& nameFont, Colour glyphColour, Colour textColour)
    {
        const auto cx = area.getX() + 8.0f;
        const auto cy = area.getCentreY();

        g.setColour (glyphColour);
        fillCircle (g, cx, cy, 2.6f);

        juce::Path halo;
        // The arc leaves 0.35 radians open on both sides of twelve o'clock, about 40 degrees in
        // all, and the small dot drawn afterwards sits in the middle of that gap.
        halo.addCentredArc (cx, cy, 6.4f, 6.4f, 0.0f, 0.35f, juce::MathConstants<float>::twoPi - 0.35f, true);
        g.strokePath (halo, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        fillCircle (g, cx, cy - 6.4f, 0.9f);

        drawLabel (g, "LUMENFORM", area.withTrimmedLeft (22.0f), nameFont, textColour, juce::Justification::centredLeft);
    }

    void drawTopBar (juce::Graphics& g)
    {
        drawVelmoraMark (g, toR (makerLink), Palette::accentLight, Palette::title);

        // Design credit, right-aligned in its link area.
        const auto creditFont = uiFont (8.0f, true, 0.2f);
        const auto smallFont = uiFont (7.0f, false, 0.06f);
        const auto area = toR (designCreditLink);
        const auto markWidth = lumenformMarkWidth (creditFont);
        // Right alignment is done by measuring: the mark's width is taken off the right edge, then
        // the prefix goes 4 units to its left. Both texts get areas of their own measured width,
        // so the link area itself has to be at least the mark, the gap and the prefix wide.
        const auto markLeft = area.getRight() - markWidth;
        const auto prefixWidth = textWidth ("design", smallFont);
        drawLabel (g, "design", R (markLeft - 4.0f - prefixWidth, area.getY(), prefixWidth, area.getHeight()),
                   smallFont, Palette::dim, juce::Justification::centredLeft);
        drawLumenformMark (g, area.withLeft (markLeft), creditFont, Palette::caption, Palette::caption);

        // Preset bar: menu, previous, name field, next, randomize.
        const R bar (259, 6, 274, 24);
        // The bar's rectangle is written out here, not taken from the layout, and so are the
        // divider positions below. If the preset buttons move in FaceLayout, these numbers have to
        // follow by hand.
        g.setColour (Colour (0x10ffffff));
        g.fillRoundedRectangle (bar.translated (0.0f, 1.0f), 5.0f);
        g.setColour (Colour (0xff0a0b0d));
        g.fillRoundedRectangle (bar, 5.0f);
        g.setColour (Colour (0xff22262c));
        g.drawRoundedRectangle (bar.reduced (0.5f), 4.5f, 1.0f);

        g.setGradientFill ({ Colour (0xff121418), 0.0f, 9.0f, Colour (0xff181b1f), 0.0f, 27.0f, false });
        g.fillRoundedRectangle (toR (presetNameButton), 3.0f);

        g.setColour (Colour (0xff1e2227));
        // Four one-unit dividers between the bar's fields. They run from 11 to 25, centred on the
        // bar's middle at 18.
        for (float x : { 282.0f, 298.0f, 494.0f, 510.0f })
            g.fillRect (R (x, 11, 1, 14));

        // This colour serves the menu lines, both arrows and the die, so a colour set anywhere in
        // between would change the icons after it.
        g.setColour (Palette::icon);

        const auto menu = toR (mainMenuButton);
        for (int i = -1; i <= 1; ++i)
            g.fillRoundedRectangle (R (menu.getCentreX() - 4.5f, menu.getCentreY() - 0.6f + 3.2f * (float) i, 9.0f, 1.2f), 0.6f);

        auto arrow = [&g] (R box, bool pointsLeft)
        {
            const auto cx = box.getCentreX();
            const auto cy = box.getCentreY();
            const auto dx = pointsLeft ? 1.0f : -1.0f;   // the base lies opposite the tip
            juce::Path p;
            // For a left arrow dx is 1, which puts the base 2.2 to the right of the centre and the
            // tip 2.6 to the left; a dx of -1 mirrors both.
            p.addTriangle (cx + 2.2f * dx, cy - 3.8f, cx + 2.2f * dx, cy + 3.8f, cx - 2.6f * dx, cy);
            g.fillPath (p);
        };
        arrow (toR (prevPresetButton), true);
        arrow (toR (nextPresetButton), false);

        // Randomize: a die showing five.
        const auto dieArea = toR (randomizeButton);
        const R die (dieArea.getCentreX() - 5.0f, dieArea.getCentreY() - 5.0f, 10.0f, 10.0f);
        g.drawRoundedRectangle (die.reduced (0.5f), 2.0f, 1.1f);
        // Offsets from the die's centre. One entry has to name std::pair so that the list's type
        // can be deduced for the bare braces.
        for (auto [px, py] : { std::pair { -2.3f, -2.3f }, { 2.3f, -2.3f }, { 0.0f, 0.0f }, { -2.3f, 2.3f }, { 2.3f, 2.3f } })
            fillCircle (g, die.getCentreX() + px, die.getCentreY() + py, 0.85f);
    }

    void drawHeader (juce::Graphics& g)
    {
        drawPanel (g, headerPanel);

        const auto plate = toR (aboutButton);
        const auto nameFont = uiFont (17.0f, true, 0.02f);
        const auto subFont = uiFont (6.5f, true, 0.28f);
        const auto nameWidth = textWidth ("Kadro", nameFont);
        const auto subWidth = textWidth ("CHANNEL STRIP", subFont);
        const auto gap = 9.0f;
        // Name, gap and subtitle are centred as one group, so both widths must be measured before
        // anything is drawn. With widths of 50 and 70 the group is 129 wide and starts 64.5 left
        // of the plate's centre.
        const auto left = plate.getCentreX() - 0.5f * (nameWidth + gap + subWidth);

        drawLabel (g, "Kadro", R (left, plate.getY() - 1.0f, nameWidth, plate.getHeight()), nameFont, Palette::nameText,
                   juce::Justification::centredLeft);

        g.setColour (Palette::accent);
        // The divider stands in the middle of the gap. Its position depends on measured text and
        // is rarely whole, so it is rounded to keep the one-unit line sharp.
        g.fillRect (R (std::round (left + nameWidth + 0.5f * gap - 0.5f), plate.getY() + 5.0f, 1.0f, plate.getHeight() - 10.0f));

        drawLabel (g, "CHANNEL STRIP", R (left + nameWidth + gap, plate.getY() + 0.5f, subWidth, plate.getHeight()),
                   subFont, Palette::caption, juce::Justification::centredLeft);
    }

    void drawInputOutputSection (juce::Graphics& g)
    {
        drawPanel (g, ioPanel);
        drawSwitchCaption (g, powerSwitch, "POWER");
        drawFrame (g, limitButton);

        drawKnob (g, inputKnob, true, "INPUT");
        drawKnob (g, mixKnob, false, "MIX");
        drawKnob (g, outputKnob, true, "OUTPUT");

        // Clip lights and meters get the same kind of slot. A new meter in this section needs an
        // entry here, or it would sit on the bare panel.
        for (const auto* box : { &inputClipLeft, &inputMeterLeft, &inputClipRight, &inputMeterRight,
                                 &outputClipLeft, &outputMeterLeft, &outputClipRight, &outputMeterRight })
            drawMeterSlot (g, *box);

        // The middle of the pair, from the left meter's left edge to the right meter's right edge.
        // The caption's height is taken from the left meter alone, which assumes that both end at
        // the same level.
        const auto inCentre = 0.5f * (float) (inputMeterLeft.x + inputMeterRight.right());
        const auto outCentre = 0.5f * (float) (outputMeterLeft.x + outputMeterRight.right());
        drawSmallCaption (g, "IN", inCentre, (float) inputMeterLeft.bottom() + 4.0f);
        drawSmallCaption (g, "OUT", outCentre, (float) outputMeterLeft.bottom() + 4.0f);

        for (const auto* clip : { &inputClipLeft, &inputClipRight, &outputClipLeft, &outputClipRight })
        {
            // The side is found by comparing addresses, so the loop has to go over pointers to the
            // layout's own boxes; copies would never match and would all be labelled R.
            const auto isLeft = clip == &inputClipLeft || clip == &outputClipLeft;
            drawLabel (g, isLeft ? "L" : "R", R ((float) clip->x - 4.0f, (float) clip->y - 10.0f, (float) clip->w + 8.0f, 7.0f),
                       uiFont (6.0f, true), Palette::dim);
        }
    }

    void drawCompressorSection (juce::Graphics& g)
    {
        drawPanel (g, compPanel);
        drawSwitchCaption (g, compSwitch, "COMPRESSOR");
        drawKnob (g, compAmountKnob, false, "AMOUNT");

        drawFrame (g, compTypeButton);
        // Here the caption goes above the button, 8 high and starting 10 units up, which leaves a
        // gap of 2. The drive and filter sections put it to the left with drawTypeCaption.
        drawSmallCaption (g, "TYPE", toR (compTypeButton).getCentreX(), (float) compTypeButton.y - 10.0f);

        drawMeterSlot (g, compMeterLeft);
        drawMeterSlot (g, compMeterRight);
        drawSmallCaption (g, "GR", 0.5f * (float) (compMeterLeft.x + compMeterRight.right()),
                          (float) compMeterLeft.bottom() + 4.0f);
    }

    void drawSeparationSection (juce::Graphics& g)
    {
        drawPanel (g, separationPanel);
        drawSwitchCaption (g, separationSwitch, "STEREO");
        drawKnob (g, separationKnob, true, "MID / SIDE");

        // The widening switch: two overlapping rings on a small plate, dimmed by a veil when off.
        const auto plate = toR (separationDoubleButton);
        g.setColour (Palette::frameFill);
        g.fillRoundedRectangle (plate, 2.0f);
        g.setColour (Palette::frameEdge);
        g.drawRoundedRectangle (plate.reduced (0.5f), 1.5f, 1.0f);

        g.setColour (Palette::accentLight);
        const auto cy = plate.getCentreY();
        // Rings of radius 3.3 with centres 5.2 apart, so they overlap by 1.4 units. They are
        // painted in the lit colour because the off state is a veil laid over them.
        for (float dx : { -2.6f, 2.6f })
            g.drawEllipse (plate.getCentreX() + dx - 3.3f, cy - 3.3f, 6.6f, 6.6f, 1.1f);
    }

    void drawEqualiserSection (juce::Graphics& g)
    {
        drawPanel (g, eqPanel);
        drawSwitchCaption (g, eqSwitch, "EQ");

        // Band tabs under the band buttons; the editor veils the tabs of the bands not on show.
        const std::tuple<const Box*, const char*, Colour> tabs[] = { { &bandButton1, "LOW", Palette::band1 },
                                                                      { &bandButton2, "MID", Palette::band2 },
                                                                      { &bandButton3, "HIGH", Palette::band3 } };
        for (const auto& [box, text, colour] : tabs)
        {
            const auto r = toR (*box);
            g.setColour (Palette::frameFill);
            g.fillRoundedRectangle (r, 2.0f);
            g.setColour (colour.withAlpha (0.55f));
            g.drawRoundedRectangle (r.reduced (0.5f), 1.5f, 1.0f);
            drawLabel (g, text, r.translated (0.0f, 0.2f), uiFont (7.0f, true, 0.2f), colour);
        }

        // The curve display's window.
        const auto window = toR (curveWindow);
        drawRecess (g, window, 3.0f, Colour (0xff0f1214));

        const auto inside = window.reduced (1.0f);
        g.setColour (Colour (0x09ffffff));
        // Seven lines divide the window into eight equal columns. Each position is rounded to a
        // whole unit, so columns may differ by one unit but the lines stay sharp.
        for (int i = 1; i < 8; ++i)
            g.fillRect (R (std::round (inside.getX() + inside.getWidth() * (float) i / 8.0f), inside.getY() + 1.0f,
                           1.0f, inside.getHeight() - 2.0f));
        // The heights are fractions of the whole window, not of the area inside its rim, and so is
        // the middle line below. Mixing the two bases would shift the lines against each other.
        for (float y : { 0.25f, 0.75f })
            g.fillRect (R (inside.getX() + 1.0f, std::round (window.getY() + window.getHeight() * y), inside.getWidth() - 2.0f, 1.0f));

        // Middle line where the flat curves lie (0.485 of the display's height).
        g.setColour (Colour (0x16ffffff));
        // Rounded on the page, not within the window: with a top of 110 and a height of 80 the
        // line falls at 148.8 and is drawn at 149.
        g.fillRect (R (inside.getX() + 1.0f, std::round (window.getY() + 0.485f * window.getHeight()), inside.getWidth() - 2.0f, 1.0f));

        drawKnob (g, eqFreqKnob, false, "FREQ");
        drawKnob (g, eqQKnob, false, "Q");
        drawKnob (g, eqLevelKnob, true, "GAIN");
    }

    // The area is as high as the button, which centres the text vertically on it, and ends 6 units
    // before its left edge. The button therefore needs 40 free units to its left.
    void drawTypeCaption (juce::Graphics& g, const Box& typeButton)
    {
        drawLabel (g, "TYPE", R ((float) typeButton.x - 40.0f, (float) typeButton.y, 34.0f, (float) typeButton.h),
                   uiFont (7.0f, true, 0.14f), Palette::dim, juce::Justification::centredRight);
    }

    void drawDriveSection (juce::Graphics& g)
    {
        drawPanel (g, drivePanel);
        drawSwitchCaption (g, driveSwitch, "DRIVE");
        drawFrame (g, driveTypeButton);
        drawTypeCaption (g, driveTypeButton);
        drawKnob (g, driveAmountKnob, false, "AMOUNT");
        drawKnob (g, driveToneKnob, false, "TONE");
    }

    // Built like the drive section. Neither knob is bipolar, so only their end ticks stand out.
    void drawFilterSection (juce::Graphics& g)
    {
        drawPanel (g, filterPanel);
        drawSwitchCaption (g, filterSwitch, "FILTER");
        drawFrame (g, filterTypeButton);
        drawTypeCaption (g, filterTypeButton);
        drawKnob (g, filterCutKnob, false, "CUTOFF");
        drawKnob (g, filterResKnob, false, "RESONANCE");
    }

    // The background has to come first because it covers the page. The top bar and the panels do
    // not overlap, so their order among themselves is free.
    void drawMainFace (juce::Graphics& g)
    {
        drawBackground (g);
        drawTopBar (g);
        drawHeader (g);
        drawInputOutputSection (g);
        drawCompressorSection (g);
        drawSeparationSection (g);
        drawEqualiserSection (g);
        drawDriveSection (g);
        drawFilterSection (g);
    }

    //==============================================================================
    juce::Image renderPage (int scale, const std::function<void (juce::Graphics&)>& draw)
    {
        // The image has no alpha channel and starts out black, so the drawing function is expected
        // to cover the whole page. A grid of 794 x 331 at scale 2 becomes 1588 x 662 pixels; the
        // scale must be at least 1.
        juce::Image image (juce::Image::RGB, width * scale, height * scale, true);
        juce::Graphics g (image);
        // Has to be set before drawing starts, as it is what turns design units into pixels for
        // every later call.
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        draw (g);
        return image;
    }

    juce::Image blurred (const juce::Image& source, float radius)
    {
        // The kernel reaches twice the radius to each side of its centre, and the added 1 keeps
        // its size odd: radius 1.5 gives 7 and radius 3 gives 13.
        juce::ImageConvolutionKernel kernel (2 * (int) std::ceil (2.0f * radius) + 1);
        kernel.createGaussianBlur (radius);

        // The kernel mishandles three-byte pixels, so it works on an ARGB copy.
        const auto argb = source.convertedToFormat (juce::Image::ARGB);
        // The target needs the same size and format as the source, which a copy guarantees.
        auto result = argb.createCopy();
        kernel.applyToImage (result, argb, argb.getBounds());
        return result;
    }

    // Paints only the veil and the texts, so the caller must have laid down the backdrop already.
    void drawAboutFace (juce::Graphics& g)
    {
        const auto fw = (float) width;
        const auto fh = (float) height;

        // The main page sinks back behind an even dark veil (gradients this dark would show bands).
        g.setColour (Colour (0xe00d0e10));
        // An alpha of 224 out of 255 lets about 12 percent of the backdrop through, enough to hint
        // at the controls without disturbing the text.
        g.fillRect (R (0, 0, fw, fh));

        // Product name over the close button's area, then the credits.
        const auto nameArea = toR (aboutCloseButton);
        drawLabel (g, "Kadro", nameArea.translated (0.0f, -1.0f), uiFont (38.0f, true, 0.01f), Palette::nameText,
                   juce::Justification::centredLeft);

        g.setColour (Palette::accent);
        // The accent line and the subtitle hang from the bottom of the close button's area, so
        // they move along with it in both directions.
        g.fillRect (R (nameArea.getX() + 1.0f, nameArea.getBottom() + 6.0f, 28.0f, 2.0f));

        drawLabel (g, "STEREO CHANNEL STRIP", R (nameArea.getX(), nameArea.getBottom() + 13.0f, 200.0f, 10.0f),
                   uiFont (7.5f, true, 0.3f), Palette::caption, juce::Justification::centredLeft);

        // The credits take only their horizontal position from the close button's area; their
        // heights of 250 and 268 are fixed. If that area moves down, check that the subtitle does
        // not run into them.
        const R makerArea (nameArea.getX(), 250.0f, 128.0f, 16.0f);
        drawVelmoraMark (g, makerArea, Palette::accentLight, Palette::title);
        drawLabel (g, "Concept, sound and development", R (makerArea.getX() + 20.0f, 268.0f, 160.0f, 10.0f),
                   uiFont (7.5f, false), Palette::caption, juce::Justification::centredLeft);

        // The second column starts 180 units to the right, exactly where the text area of the
        // first ends (20 + 160). A longer line on the left would trigger drawLabel's warning
        // before it reached this column.
        const R creditArea (nameArea.getX() + 180.0f, 250.0f, 128.0f, 16.0f);
        drawLumenformMark (g, creditArea, uiFont (9.5f, true, 0.24f), Palette::accentLight, Palette::title);
        drawLabel (g, "Interface and artwork design", R (creditArea.getX() + 22.0f, 268.0f, 160.0f, 10.0f),
                   uiFont (7.5f, false), Palette::caption, juce::Justification::centredLeft);
    }
}

juce::Image renderMainPage (int scale)
{
    return renderPage (scale, drawMainFace);
}

juce::Image renderAboutPage (int scale)
{
    // A softened copy of the main page as the backdrop; the blur scales with the picture.
    const auto backdrop = blurred (renderMainPage (scale), 1.5f * (float) scale);

    // The lambda holds the backdrop by reference, which works because renderPage calls it before
    // returning.
    return renderPage (scale, [&backdrop, scale] (juce::Graphics& g)
    {
        // The backdrop already has the final pixel size, while the context scales everything up
        // again. The inverse scale cancels that: at scale 2 the factors are 0.5 and 2, so the
        // picture lands pixel for pixel.
        g.drawImageTransformed (backdrop, juce::AffineTransform::scale (1.0f / (float) scale));
        drawAboutFace (g);
    });
}
}
