/*
 * Draws knobs, buttons and popup menu parts through LooknFeel1 into off-screen images and checks
 * the colour and alpha of chosen pixels. The knob tests configure a look-and-feel, render it with
 * renderKnob and mostly read the result through alphaAtAngle, which turns an angle on the dial
 * into a pixel. The shared centre and radius belong to a 136-pixel knob, so tests on other areas
 * pass their own or read pixels directly. Scale, angles and style have to be set before rendering,
 * since each image is a snapshot of them.
 */
#include "RenderHelpers.h"

#include "editor/LooknFeel1.h"

#include <gtest/gtest.h>

using namespace RenderHelpers;

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;
    const float startAngle = 1.28f * pi;
    const float endAngle = 2.73f * pi;
    // This is 2.005 pi, and 2 pi is straight up, so the middle of the travel lies about one pixel
    // to the right of the top.
    const float middleAngle = (startAngle + endAngle) * 0.5f;
    const juce::Colour arcColour (0xff669dcc);

    // A knob of the editor at scale 2: a 136 x 136 area, its value arc 128 across at (4, 4).
    constexpr int knobSize = 136;
    constexpr float arcCentre = 68.0f;
    constexpr float arcMidRadius = 62.2f;   // between the inner 0.945 x 64 and the outer 64

    // As the editor sets up its knob look-and-feels at scale 2.
    std::unique_ptr<LooknFeel1> makeKnobLookAndFeel (int style)
    {
        auto lf = std::make_unique<LooknFeel1>();
        lf->uiScale = 2;
        // The two factors of 1 put the circle in the middle of the area; at their initial 0 it
        // would sit on the top-left corner.
        lf->setRotaryParameters (1.0f, 1.0f, 0.945f, startAngle, endAngle, arcColour, juce::Colour (0xaa39444e));
        lf->setRotaryStyle (style);
        return lf;
    }

    juce::Image renderKnob (LooknFeel1& lf, float position, int width = knobSize, int height = knobSize,
                            float sliderStart = 0.0f, float sliderEnd = 1.0f)
    {
        juce::Slider slider;
        return render (width, height, [&] (juce::Graphics& g)
        {
            lf.drawRotarySlider (g, 0, 0, width, height, position, sliderStart, sliderEnd, slider);
        });
    }

    // Angles run clockwise from twelve o'clock, as in JUCE's arcs, so sine gives x and minus
    // cosine gives y. At the default radius 0.5 pi lands on x = 68 + 62.2 = 130.2 and y = 68,
    // which is pixel (130, 68). Rounding down before the cast picks the pixel that contains the
    // point.
    int alphaAtAngle (const juce::Image& image, float angle, float radius = arcMidRadius,
                      float cx = arcCentre, float cy = arcCentre)
    {
        const auto x = cx + radius * std::sin (angle);
        const auto y = cy - radius * std::cos (angle);
        return alphaAt (image, (int) std::floor (x), (int) std::floor (y));
    }
}

TEST (LooknFeel1Knob, ArcStylesCoverTheAnglesOfTheirValue)
{
    struct Case
    {
        int style;
        float position;
        // Offsets in these lists are radians: at radius 62.2 a step of 0.12 is about 7.5 pixels,
        // enough to get past an arc end that reaches up to 0.1 beyond its value.
        std::vector<float> painted, clear;   // angles
    };

    // Maps a position to its angle: 0.3 gives 1.28 pi + 0.3 x 1.45 pi = 1.715 pi.
    const auto theta = [] (float p) { return (endAngle - startAngle) * p + startAngle; };
    const auto m = middleAngle;

    const Case cases[] = {
        // From the start angle, a 0.1 wide sliver at position 0.
        { 0, 0.0f, { startAngle }, { startAngle + 0.12f, m, startAngle - 0.12f } },
        { 0, 0.5f, { startAngle + 0.3f, m - 0.1f }, { m + 0.2f, endAngle } },
        { 0, 1.0f, { startAngle, m, endAngle, endAngle + 0.03f }, { endAngle + 0.12f, startAngle - 0.12f } },
        // Pointer: 0.05 either side of the value.
        { 1, 0.3f, { theta (0.3f) }, { theta (0.3f) - 0.12f, theta (0.3f) + 0.12f, startAngle, m } },
        // Bipolar about the middle.
        { 2, 0.5f, { m - 0.05f }, { m + 0.05f, m - 0.15f } },
        { 2, 0.495f, { theta (0.495f) - 0.07f }, { theta (0.495f) - 0.14f, m + 0.05f } },
        { 2, 0.3f, { theta (0.3f) + 0.05f, m - 0.05f }, { theta (0.3f) - 0.12f, m + 0.06f } },
        { 2, 0.7f, { m - 0.02f, theta (0.7f) }, { m - 0.12f, theta (0.7f) + 0.12f } },
        // Bipolar over a ring: overlaps the middle by 0.05.
        { 3, 0.0f, { startAngle, m + 0.02f }, { m + 0.12f } },
        { 3, 1.0f, { m - 0.02f, endAngle }, { m - 0.12f } },
    };

    for (const auto& c : cases)
    {
        auto lf = makeKnobLookAndFeel (c.style);
        const auto image = renderKnob (*lf, c.position);

        SCOPED_TRACE (testing::Message() << "style " << c.style << " at " << c.position);

        for (auto angle : c.painted)
        {
            EXPECT_GT (alphaAtAngle (image, angle), 200) << "angle " << angle;
            // The alpha check alone would also accept the dark ring of style 3, whose 0xdd is 221,
            // so the same pixel is worked out again to compare its colour.
            EXPECT_LE (rgbDistance (image.getPixelAt ((int) std::floor (arcCentre + arcMidRadius * std::sin (angle)),
                                                      (int) std::floor (arcCentre - arcMidRadius * std::cos (angle))),
                                    arcColour), 2);
        }

        // Where the value arc is not, style 3 shows its dark ring and the others nothing.
        for (auto angle : c.clear)
            EXPECT_EQ (alphaAtAngle (image, angle), c.style == 3 ? 0xdd : 0) << "angle " << angle;

        // Nothing inside the arc or outside the circle, except the dark ring of style 3.
        if (c.style != 3)
        {
            EXPECT_EQ (alphaAtAngle (image, m, 50.0f), 0);
        }

        // The centre of row 1 is 66.5 from the knob's centre, just past the ring's outer radius of
        // 66, so this holds for style 3 too.
        EXPECT_EQ (alphaAt (image, 68, 1), 0);
    }
}

TEST (LooknFeel1Knob, RingStyleDrawsADarkRingAtEveryPosition)
{
    for (float position : { 0.0f, 0.5f, 1.0f })
    {
        auto lf = makeKnobLookAndFeel (3);
        const auto image = renderKnob (*lf, position);

        // Inner proportion 0.7 of the 132-pixel circle: radius 46.2 to 66.
        const auto ringPixel = image.getPixelAt (68, 68 - 52);
        // About 52 from the centre is on the ring but inside the value arc, which starts at 60.48
        // and would hide the ring's colour.
        EXPECT_TRUE (matchesTranslucent (ringPixel, juce::Colour (0xdd111111))) << position;
        // This is about 1.25 pi, just before the start angle of 1.28 pi: the ring goes on through
        // the gap that the value arc leaves at the bottom.
        EXPECT_EQ (alphaAtAngle (image, startAngle * 0.95f + 0.1f, 55.0f), 0xdd) << position;
        EXPECT_EQ (alphaAt (image, 68, 68 - 40), 0) << position;
    }
}

TEST (LooknFeel1Knob, UnknownStyleDrawsNothingAndTheSlidersOwnAnglesAreIgnored)
{
    // Styles 0 to 3 each draw an arc; 4 must leave the image untouched instead of falling back to
    // one of them.
    auto unknown = makeKnobLookAndFeel (4);
    EXPECT_TRUE (isEmpty (renderKnob (*unknown, 0.7f)));

    auto lf = makeKnobLookAndFeel (0);
    const auto reference = renderKnob (*lf, 0.7f);
    const auto withOtherAngles = renderKnob (*lf, 0.7f, knobSize, knobSize, 0.1f, 1.5f);

    for (int y = 0; y < knobSize; ++y)
        for (int x = 0; x < knobSize; ++x)
            ASSERT_EQ (reference.getPixelAt (x, y).getARGB(), withOtherAngles.getPixelAt (x, y).getARGB());
}

TEST (LooknFeel1Knob, TranslucentArcColourIsDrawnOpaque)
{
    LooknFeel1 lf;
    lf.setRotaryParameters (1.0f, 1.0f, 0.945f, startAngle, endAngle, juce::Colour (0x40669dcc), juce::Colour (0xaa39444e));
    // The knob still has its initial style 0, whose arc at position 1 passes through the middle
    // angle. With the colour's own alpha the pixel would reach only 0x40 = 64.
    EXPECT_GT (alphaAtAngle (renderKnob (lf, 1.0f), middleAngle), 250);
}

TEST (LooknFeel1Knob, GeometryFollowsTheAreaAndTheCentreFactors)
{
    // Scale 1: a 72 x 72 area gives r = 34 and a value arc of 64 x 64 at (4, 4).
    LooknFeel1 lf;
    // The arc's radius is half the longer side less 4: 36 - 4 = 32 here, and 68 - 4 = 64 for the
    // 136-pixel knob.
    lf.setRotaryParameters (1.0f, 1.0f, 0.95f, startAngle, endAngle, arcColour, juce::Colour (0xaa39444e));
    const auto image = renderKnob (lf, 1.0f, 72, 72);
    EXPECT_GT (alphaAt (image, 35, 4), 240);    // radius 31..32 at the top
    EXPECT_EQ (alphaAt (image, 35, 3), 0);
    EXPECT_EQ (alphaAt (image, 35, 7), 0);      // inside 0.95 x 32 = 30.4
    EXPECT_GT (alphaAt (image, 67, 35), 240);
    EXPECT_EQ (alphaAt (image, 68, 35), 0);

    // A non-square area takes its radius from the larger half: 100 x 60 gives r = 48 and an arc of
    // radius 46 around (50, 30), overflowing the smaller side.
    const auto wide = renderKnob (lf, 1.0f, 100, 60);
    EXPECT_GT (alphaAtAngle (wide, 0.5f * pi, 45.0f, 50.0f, 30.0f), 200);
    EXPECT_EQ (alphaAtAngle (wide, 0.5f * pi, 27.0f, 50.0f, 30.0f), 0);

    // With the initial centre factors of 0 the circle is centred on the area's top-left corner.
    LooknFeel1 initial;
    const auto corner = renderKnob (initial, 1.0f, 72, 72);
    // Only the quarter from 0.5 pi to pi falls inside the image. The sampled 0.75 pi is the same
    // direction as 2.75 pi, just before the initial end angle of 2.76 pi, and radius 31 lies
    // between 0.9 x 32 = 28.8 and 32.
    EXPECT_GT (alphaAtAngle (corner, 0.5f * pi * 1.5f, 31.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ (alphaAt (corner, 35, 4), 0);
}

TEST (LooknFeel1Knob, StartsWithThePartsDefaults)
{
    LooknFeel1 lf;
    EXPECT_EQ (lf.rotaryStyle, 0);
    EXPECT_EQ (lf.arcColour, juce::Colour (0xff7cb0db));
    EXPECT_EQ (lf.menuPanelColour, juce::Colour (0xaa39444e));
    EXPECT_FLOAT_EQ (lf.innerProportion, 0.9f);
    EXPECT_NEAR (lf.startAngle, 3.895575f, 1.0e-6f);
    EXPECT_NEAR (lf.endAngle, 8.670796f, 1.0e-6f);
    EXPECT_EQ (lf.uiScale, 1);
}

//==============================================================================
TEST (LooknFeel1Button, RoundedFaceByStateInsetByTheScaleWithAOnePixelOutline)
{
    for (int s : { 1, 2 })
    {
        LooknFeel1 lf;
        lf.uiScale = s;
        juce::TextButton button;
        button.setBounds (0, 0, 73 * s, 20 * s);
        const int w = 73 * s, h = 20 * s;

        struct Case { bool highlighted, down; juce::uint32 face; };
        // The last case sets both flags, and down wins over highlighted. The red passed in below
        // must not show in any state.
        for (const auto c : { Case { false, false, 0xff151515 }, Case { true, false, 0xff202020 },
                              Case { false, true, 0xff101010 }, Case { true, true, 0xff101010 } })
        {
            const auto image = render (w, h, [&] (juce::Graphics& g)
            {
                lf.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down);
            });

            SCOPED_TRACE (testing::Message() << "scale " << s << " highlighted " << c.highlighted << " down " << c.down);
            EXPECT_EQ (image.getPixelAt (w / 2, h / 2), juce::Colour (c.face));
            // The face starts at column s: at scale 1 it touches the outline, at scale 2 column 1
            // stays empty between them.
            EXPECT_EQ (image.getPixelAt (s, h / 2), juce::Colour (c.face));

            // The outline is one pixel wide at both scales, in 0x8884a7b5.
            EXPECT_TRUE (matchesTranslucent (image.getPixelAt (0, h / 2), juce::Colour (0x8884a7b5)));

            if (s == 2)
            {
                EXPECT_EQ (alphaAt (image, 1, h / 2), 0);
            }
        }
    }
}

//==============================================================================
TEST (LooknFeel1PopupMenu, BoldSmallerItemsOfSeventeenAndThirtyFourPixels)
{
    for (auto [s, expected] : { std::pair { 1, 17 }, { 2, 34 } })
    {
        LooknFeel1 lf;
        lf.uiScale = s;

        int w = 0, h = 0;
        lf.getIdealPopupMenuItemSize ("Drive", false, 0, w, h);
        EXPECT_EQ (h, expected);
        EXPECT_TRUE (lf.getPopupMenuFont().isBold());
        EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), 12.0f * (float) s);

        lf.getIdealPopupMenuItemSize ("", true, 0, w, h);
        // Separators keep 50 x 10 at both scales.
        EXPECT_EQ (w, 50);
        EXPECT_EQ (h, 10);
    }
}

TEST (LooknFeel1PopupMenu, SeparatorIsAFaintOnePixelLineBelowTheMiddle)
{
    LooknFeel1 lf;
    const auto image = render (50, 10, [&] (juce::Graphics& g)
    {
        lf.drawPopupMenuItem (g, { 0, 0, 50, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    });

    // Inset 5 left and right, min (10, 10 / 2 + 4) = 9 rows skipped.
    EXPECT_TRUE (matchesTranslucent (image.getPixelAt (10, 9), juce::Colour (0x50000000)));
    EXPECT_TRUE (matchesTranslucent (image.getPixelAt (44, 9), juce::Colour (0x50000000)));
    EXPECT_EQ (alphaAt (image, 10, 8), 0);
    EXPECT_EQ (alphaAt (image, 4, 9), 0);
    EXPECT_EQ (alphaAt (image, 45, 9), 0);
}

TEST (LooknFeel1PopupMenu, BackgroundPanelUsesThePanelColourAtAlpha0x66)
{
    LooknFeel1 lf;
    const auto image = render (120, 80, [&] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 120, 80); });
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff000000));
    // The panel colour's own alpha 0xaa must be replaced: 0x66 is 0.4, which over black gives
    // about (23, 27, 31), while 0xaa would give about (38, 45, 52).
    EXPECT_LE (rgbDistance (image.getPixelAt (60, 40), juce::Colour (0xff000000).overlaidWith (juce::Colour (0x6639444e))), 1);
}
