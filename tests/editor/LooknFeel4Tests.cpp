/*
 * Checks how LooknFeel4 draws toggles, text buttons, text editors and popup menus by rendering
 * off-screen and reading colours, alpha and the extent of the ink. Buttons are painted as whole
 * components with the look-and-feel attached, while the editor and menu methods are called
 * directly with a Graphics. renderToggle sets style and colours again on each call, so one
 * LooknFeel4 can serve several cases in a row. Tests that cover both scales set uiScale before
 * they draw or measure, and most of their sample points are multiples of it.
 */
#include "RenderHelpers.h"

#include "editor/LooknFeel4.h"

#include <gtest/gtest.h>

using namespace RenderHelpers;

namespace
{
    const juce::Colour onColour (0xff669dcc);
    const juce::Colour offColour (0x20657e91);   // its own alpha must not matter

    juce::Image renderToggle (LooknFeel4& lf, int style, bool on, bool enabled, int w, int h,
                              const juce::String& text = {})
    {
        lf.setToggleStyle (style);
        lf.setToggleColours (onColour, offColour);

        juce::ToggleButton button (text);
        button.setLookAndFeel (&lf);
        button.setToggleState (on, juce::dontSendNotification);
        button.setEnabled (enabled);
        auto image = renderComponent (button, w, h);
        // Detached only after rendering, since painting goes through lf. The button merely borrows
        // it; the caller stays the owner.
        button.setLookAndFeel (nullptr);
        return image;
    }
}

//==============================================================================
TEST (LooknFeel4Toggle, LedRingSitsAtTheTopLeftInTheOnOrOffColour)
{
    for (int s : { 1, 2 })
    {
        LooknFeel4 lf;
        lf.uiScale = s;

        struct Case { bool on; bool enabled; bool lit; };
        // On but disabled must look the same as off: the lit colour needs both flags.
        for (const auto c : { Case { true, true, true }, Case { false, true, false }, Case { true, false, false } })
        {
            const auto image = renderToggle (lf, LooknFeel4::ledRing, c.on, c.enabled, 35 * s, 15 * s);
            SCOPED_TRACE (testing::Message() << "scale " << s << " on " << c.on << " enabled " << c.enabled);

            // Ring of diameter 8 s centred at (6 s, 6 s), 1.8 s thick; nothing inside it or beside it.
            const auto onRing = image.getPixelAt (6 * s, 2 * s);
            EXPECT_LE (rgbDistance (onRing, c.lit ? onColour : offColour), 4);   // partly covered at scale 1
            EXPECT_EQ (alphaAt (image, 6 * s, 6 * s), 0);
            EXPECT_EQ (alphaAt (image, 20 * s, 6 * s), 0);
            EXPECT_EQ (alphaAt (image, 6 * s, 12 * s), 0);

            // Off, the colour's alpha byte is replaced by 0x66.
            EXPECT_NEAR (maxAlpha (image), c.lit ? 255 : 0x66, c.lit ? 5 : 2);
        }
    }
}

TEST (LooknFeel4Toggle, TextStyleDrawsOnlyTheCaptionCentred)
{
    for (int s : { 1, 2 })
    {
        LooknFeel4 lf;
        lf.uiScale = s;

        for (bool on : { true, false })
        {
            // The caption is all capitals with nothing below the baseline, so the ink's height is
            // the capital height and its centre can be compared with the button's. At a height of
            // 17 s the font is 0.6 x 17 = 10.2 s, still under the limit of 11 s.
            const auto image = renderToggle (lf, LooknFeel4::textOnly, on, true, 35 * s, 17 * s, "LIMIT");
            const auto bounds = [&image]
            {
                // The first pixel with any alpha seeds the rectangle and later ones widen it. If
                // nothing was drawn it stays empty, and the assertion below stops the test before
                // position and height are compared.
                juce::Rectangle<int> ink;
                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                        if (alphaAt (image, x, y) > 0)
                            ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
                return ink;
            }();

            SCOPED_TRACE (testing::Message() << "scale " << s << " on " << on);
            ASSERT_FALSE (bounds.isEmpty());
            EXPECT_NEAR (bounds.getCentreX(), image.getWidth() / 2, 2 * s);
            EXPECT_NEAR (bounds.getCentreY(), image.getHeight() / 2, 2 * s);
            EXPECT_EQ (alphaAt (image, 6 * s, 2 * s), 0);   // no LED ring

            // Font height min (0.6 h, 11 s): capitals about 0.73 of it.
            EXPECT_NEAR (bounds.getHeight(), 0.73 * 10.2 * s, 1.5 * s);

            // Off, the caption gets 0x66 just as the ring does, not the 0x20 of offColour.
            EXPECT_NEAR (maxAlpha (image), on ? 255 : 0x66, 2);
        }
    }
}

TEST (LooknFeel4Toggle, VeilCoversTheButtonOnlyWhenOffOrDisabled)
{
    for (int s : { 1, 2 })
    {
        LooknFeel4 lf;
        lf.uiScale = s;

        EXPECT_TRUE (isEmpty (renderToggle (lf, LooknFeel4::veilWhenOff, true, true, 17 * s, 13 * s)));

        // Being off or being disabled is enough on its own to bring up the veil. The first element
        // fixes the type as std::pair for the braces after it.
        for (auto [on, enabled] : { std::pair { false, true }, { true, false } })
        {
            const auto image = renderToggle (lf, LooknFeel4::veilWhenOff, on, enabled, 17 * s, 13 * s);
            EXPECT_TRUE (matchesTranslucent (image.getPixelAt (8 * s, 6 * s), juce::Colour (0xa61a1a1a)));
            EXPECT_TRUE (matchesTranslucent (image.getPixelAt (2, 0), juce::Colour (0xa61a1a1a)));   // corner of 2 pixels at both scales
            // Rounding cuts away much of the corner pixel: it must stay below 0x50 = 80, about
            // half of the veil's 0xa6 = 166.
            EXPECT_LT (alphaAt (image, 0, 0), 0x50);
        }

        // These values match no style and draw nothing in either state, so no style serves as a
        // fallback.
        for (int style : { 3, -1 })
            for (bool on : { true, false })
                EXPECT_TRUE (isEmpty (renderToggle (lf, style, on, true, 35 * s, 15 * s))) << style;
    }
}

//==============================================================================
TEST (LooknFeel4TextButton, FontIsBoldAndFollowsTheButtonHeightUpToTheScaleLimit)
{
    struct Case { int s; int height; float expected; };

    // The font height is the smaller of 0.6 x the button height and 12.5 s. At scale 1, 18 gives
    // 10.8, while 30 would give 18 and is held at 12.5; at scale 2, 36 gives 21.6 and 60 is held
    // at 25.
    for (const auto c : { Case { 1, 18, 10.8f }, Case { 1, 30, 12.5f }, Case { 2, 36, 21.6f }, Case { 2, 60, 25.0f } })
    {
        LooknFeel4 lf;
        lf.uiScale = c.s;
        juce::TextButton button;
        const auto font = lf.getTextButtonFont (button, c.height);
        EXPECT_FLOAT_EQ (font.getHeight(), c.expected) << c.height << " at scale " << c.s;
        EXPECT_TRUE (font.isBold());
    }
}

TEST (LooknFeel4TextButton, DrawsTextOnlyAndHalvesItsAlphaWhenDisabled)
{
    for (int s : { 1, 2 })
    {
        LooknFeel4 lf;
        lf.uiScale = s;

        juce::TextButton button ("Drive");
        button.setLookAndFeel (&lf);
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff669dcc));
        // The face colour is opaque so that a face, if one were drawn, would show up at (1, 1).
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff232323));

        const auto enabled = renderComponent (button, 39 * s, 17 * s);
        EXPECT_EQ (alphaAt (enabled, 1, 1), 0) << "no button face";
        EXPECT_EQ (maxAlpha (enabled), 255);

        button.setEnabled (false);
        EXPECT_EQ (maxAlpha (renderComponent (button, 39 * s, 17 * s)), 0x80) << s;   // 127.5 rounds to 128

        button.setLookAndFeel (nullptr);
    }
}

//==============================================================================
TEST (LooknFeel4TextEditor, RoundedBackgroundAndAnOutlineOnlyWhenEnabled)
{
    LooknFeel4 lf;
    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff151515));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xffff0000));
    // The editor is not on screen and has no keyboard focus, so the outline must come out red and
    // not in this green.
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff00ff00));
    editor.setBounds (0, 0, 156, 18);

    const auto background = render (156, 18, [&] (juce::Graphics& g) { lf.fillTextEditorBackground (g, 156, 18, editor); });
    EXPECT_EQ (background.getPixelAt (78, 9), juce::Colour (0xff151515));
    EXPECT_EQ (alphaAt (background, 1, 9), 0);   // inset by 2
    EXPECT_LT (alphaAt (background, 2, 2), 0x80);   // corner 5

    // Renders anew on each call, so the last check sees the editor after it has been disabled.
    auto outline = [&] { return render (156, 18, [&] (juce::Graphics& g) { lf.drawTextEditorOutline (g, 156, 18, editor); }); };

    // The line may cover its row only partly, so alpha is forced to 0xff and the colour alone is
    // compared.
    EXPECT_EQ (outline().getPixelAt (78, 0).withAlpha ((juce::uint8) 0xff), juce::Colour (0xffff0000));
    EXPECT_EQ (alphaAt (outline(), 78, 9), 0);

    editor.setEnabled (false);
    EXPECT_TRUE (isEmpty (outline()));
}

//==============================================================================
TEST (LooknFeel4PopupMenu, ItemsAreEighteenPixelsAtScaleOneAndThirtySixAtScaleTwo)
{
    for (auto [s, expected] : { std::pair { 1, 18 }, { 2, 36 } })
    {
        LooknFeel4 lf;
        lf.uiScale = s;

        int w = 0, h = 0;
        lf.getIdealPopupMenuItemSize ("Save Preset", false, 0, w, h);
        EXPECT_EQ (h, expected);
        // The width is that of the text plus two item heights: 36 more at scale 1, 72 more at
        // scale 2.
        EXPECT_EQ (w, lf.getPopupMenuFont().getStringWidth ("Save Preset") + 2 * expected);
        EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), 14.0f * (float) s);
        EXPECT_FALSE (lf.getPopupMenuFont().isBold());

        lf.getIdealPopupMenuItemSize ("", true, 0, w, h);
        EXPECT_EQ (w, 50);
        EXPECT_EQ (h, 10);

        // A standard height is halved for a separator and rounded down, 25 / 2 = 12; with 0, as
        // above, it is 10 at both scales.
        lf.getIdealPopupMenuItemSize ("", true, 25, w, h);
        EXPECT_EQ (h, 12);

        // For a text item the standard height is used as it stands and replaces the one that
        // follows from the font.
        lf.getIdealPopupMenuItemSize ("Save Preset", false, 30, w, h);
        EXPECT_EQ (h, 30);
    }
}

TEST (LooknFeel4PopupMenu, SeparatorIsATwoPixelLineAcrossTheMiddle)
{
    LooknFeel4 lf;
    const auto image = render (50, 10, [&] (juce::Graphics& g)
    {
        lf.drawPopupMenuItem (g, { 0, 0, 50, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    });

    EXPECT_TRUE (matchesTranslucent (image.getPixelAt (10, 4), lf.menuTextColour.withAlpha ((juce::uint8) 0x7f)));
    // The line is not symmetrical: it runs to the last column, 49, but leaves column 1 empty on
    // the left.
    EXPECT_TRUE (matchesTranslucent (image.getPixelAt (49, 5), lf.menuTextColour.withAlpha ((juce::uint8) 0x7f)));
    EXPECT_EQ (alphaAt (image, 10, 3), 0);
    EXPECT_EQ (alphaAt (image, 10, 6), 0);
    EXPECT_EQ (alphaAt (image, 1, 4), 0);
}

TEST (LooknFeel4PopupMenu, InactiveItemsDrawAtThirtyPercentAndHighlightFillsRegardless)
{
    LooknFeel4 lf;
    auto item = [&] (bool active, bool highlighted, bool ticked)
    {
        return render (160, 18, [&] (juce::Graphics& g)
        {
            lf.drawPopupMenuItem (g, { 0, 0, 160, 18 }, false, active, highlighted, ticked, false, "Reset Preset", {}, nullptr, nullptr);
        });
    };

    // Tick in the icon column (left 20 pixels), text after it.
    const auto inactiveTicked = item (false, false, true);
    // Thirty percent of 255 is 76.5, hence 77. This maximum could come from the tick or the text
    // alone, so each is then checked in its own part of the image.
    EXPECT_NEAR (maxAlpha (inactiveTicked), 77, 2);
    EXPECT_GT (maxAlpha (inactiveTicked.getClippedImage ({ 0, 0, 20, 18 })), 40);
    EXPECT_GT (maxAlpha (inactiveTicked.getClippedImage ({ 22, 0, 100, 18 })), 40);

    const auto activeTicked = item (true, false, true);
    EXPECT_EQ (maxAlpha (activeTicked.getClippedImage ({ 0, 0, 21, 18 })), 255);

    for (bool active : { true, false })
    {
        const auto highlighted = item (active, true, false);
        // (3, 1) is the first filled pixel, as column 2 and row 0 stay empty, and (156, 16) is its
        // mirror point in the opposite corner of the 160 x 18 item. Both carry the plain highlight
        // colour for inactive items too, so the thirty percent does not reach the fill.
        EXPECT_EQ (highlighted.getPixelAt (3, 1), lf.menuHighlightColour) << active;
        EXPECT_EQ (highlighted.getPixelAt (156, 16), lf.menuHighlightColour) << active;
        EXPECT_EQ (alphaAt (highlighted, 2, 9), 0) << active;
        EXPECT_EQ (alphaAt (highlighted, 80, 0), 0) << active;
    }

    // The caption must not reach into columns 0 to 20 either, or this part would not be empty.
    EXPECT_TRUE (isEmpty (item (true, false, false).getClippedImage ({ 0, 0, 21, 18 }))) << "no tick when not ticked";
}

TEST (LooknFeel4PopupMenu, BackgroundIsADarkPanelOnBlack)
{
    LooknFeel4 lf;
    const auto image = render (120, 80, [&] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 120, 80); });
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff000000));
    // Columns 0 and 1 are black and the panel begins at column 2, which makes a border of 2 pixels
    // on the left.
    EXPECT_EQ (image.getPixelAt (1, 40), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (60, 40), juce::Colour (0xff151515));
    EXPECT_EQ (image.getPixelAt (2, 40), juce::Colour (0xff151515));
}
