/*
 * Paints single widgets into off-screen images and compares pixels with the expected geometry and
 * colours. Most checks run at scale 1 and scale 2, with sizes and expected rows multiplied by the
 * scale, so a widget has to follow its bounds rather than fixed pixel counts. Level filtering and
 * the skin's starting state are read through getters, without rendering. The skin tests decode the
 * embedded artwork themselves and use it as the reference.
 */
#include "RenderHelpers.h"

#include "editor/LevelMeter.h"
#include "editor/RectDrawComp.h"
#include "editor/Skin.h"

#include "KadroArtwork.h"

#include <gtest/gtest.h>

#include <limits>

using namespace RenderHelpers;

namespace
{
    const juce::Colour meterColour (0xff669dcc);

    // The first and one-past-last rows that the bar covers in a column.
    std::pair<int, int> barRows (const juce::Image& image, int x)
    {
        // An empty column returns { -1, -1 }, which matches no expected bar. A bar on rows 26 to
        // 51 returns { 26, 52 }, so the difference of the two is its height.
        int first = -1, last = -1;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            if (alphaAt (image, x, y) > 0)
            {
                if (first < 0)
                    first = y;
                last = y + 1;
            }
        }

        return { first, last };
    }
}

//==============================================================================
class LevelMeterAtScale : public testing::TestWithParam<int> {};

TEST_P (LevelMeterAtScale, BarGrowsUpFromTheBottomOrHangsFromTheTop)
{
    const int s = GetParam();
    const int w = 2 * s, h = 52 * s;

    // The rows are half open: endRow is the first row below the bar, as barRows reports it.
    struct Case { int mode; float level; int firstRow; int endRow; };
    // Mode 0 stands on the bottom edge and mode 1 hangs from the top. A level of 0.25 covers 13 of
    // 52 rows: 39 to 51 in mode 0, 0 to 12 in mode 1. At full level both modes give the same
    // picture.
    const Case cases[] = {
        { 0, 0.5f, 26 * s, 52 * s },
        { 1, 0.5f, 0, 26 * s },
        { 0, 1.0f, 0, 52 * s },
        { 1, 1.0f, 0, 52 * s },
        { 0, 0.25f, 39 * s, 52 * s },
        { 1, 0.25f, 0, 13 * s },
    };

    for (const auto& c : cases)
    {
        LevelMeter meter;
        meter.setMode (c.mode);
        meter.setLevel (c.level);
        const auto image = renderComponent (meter, w, h);

        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " level " << c.level);

        for (int x = 0; x < w; ++x)
        {
            EXPECT_EQ (barRows (image, x), std::make_pair (c.firstRow, c.endRow));
            // barRows accepts any alpha above zero, so one pixel in the middle of the bar is also
            // compared exactly, which requires the full, opaque colour.
            EXPECT_EQ (image.getPixelAt (x, (c.firstRow + c.endRow) / 2), meterColour);
        }
    }
}

TEST_P (LevelMeterAtScale, SilentMeterAndUnknownModeDrawNothing)
{
    const int s = GetParam();

    // A meter that was never given a level has to draw nothing at all.
    LevelMeter silent;
    EXPECT_TRUE (isEmpty (renderComponent (silent, 2 * s, 52 * s)));

    // The same meter is lit and then put out, which shows that level 0 clears a bar that was drawn
    // before. It keeps its default mode and a square shape.
    LevelMeter clipLight;
    clipLight.setLevel (1.0f);
    EXPECT_EQ (renderComponent (clipLight, 2 * s, 2 * s).getPixelAt (s, s), meterColour);

    clipLight.setLevel (0.0f);
    EXPECT_TRUE (isEmpty (renderComponent (clipLight, 2 * s, 2 * s)));

    LevelMeter unknownMode;
    // Full level, so only the mode can be the reason for the empty image.
    unknownMode.setMode (2);
    unknownMode.setLevel (1.0f);
    EXPECT_TRUE (isEmpty (renderComponent (unknownMode, 2 * s, 52 * s)));
}

// Runs every LevelMeterAtScale test twice, with GetParam() returning 1 and then 2.
INSTANTIATE_TEST_SUITE_P (BothScales, LevelMeterAtScale, testing::Values (1, 2));

TEST (LevelMeter, TakesOnlyInRangeValuesThatMovedByMoreThanAThousandth)
{
    struct Case { float start; float value; float expected; };
    // A step of 0.0005 is ignored and one of 0.0011 is taken. The same rule applies near the top,
    // so a meter at 0.9995 stays there when given 1.0. Values outside 0 to 1 are dropped, not
    // clamped: 1.2 leaves 0.5 as it was instead of giving 1.0. NaN and infinity are dropped too.
    const Case cases[] = {
        { 0.0f, 0.0005f, 0.0f },
        { 0.0f, 0.0011f, 0.0011f },
        { 0.9995f, 1.0f, 0.9995f },
        { 0.5f, 1.2f, 0.5f },
        { 0.5f, -0.1f, 0.5f },
        { 0.5f, std::numeric_limits<float>::quiet_NaN(), 0.5f },
        { 0.5f, std::numeric_limits<float>::infinity(), 0.5f },
        { 0.5f, 0.0f, 0.0f },
        { 0.5f, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        LevelMeter meter;
        meter.setLevel (c.start);
        // The start value passes through the same filter, so it has to be confirmed before the
        // second call means anything.
        ASSERT_EQ (meter.getLevel(), c.start);

        meter.setLevel (c.value);
        EXPECT_EQ (meter.getLevel(), c.expected) << "from " << c.start << " given " << c.value;
    }
}

//==============================================================================
TEST (RectDrawComp, VeilIsTranslucentDarkGreyWithTwoPixelCornersAtBothScales)
{
    for (int s : { 1, 2 })
    {
        RectDrawComp dimmer;
        const auto image = renderComponent (dimmer, 47 * s, 11 * s);

        // The centre is far from the rounded corners, so it shows the plain veil colour.
        EXPECT_TRUE (matchesTranslucent (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2), juce::Colour (0xc7161616))) << s;

        // A corner of 2 pixels: the corner pixel is mostly clear, the third pixel along the edge is
        // already fully covered, at both scales.
        EXPECT_LT (alphaAt (image, 0, 0), 0x60) << s;
        EXPECT_EQ (alphaAt (image, 2, 0), 0xc7) << s;
        EXPECT_EQ (alphaAt (image, 0, 2), 0xc7) << s;
        EXPECT_LT (alphaAt (image, image.getWidth() - 1, image.getHeight() - 1), 0x60) << s;
    }
}

//==============================================================================
namespace
{
    // Gives the reference picture for a skin index: even indexes are the main page and odd ones
    // the about page, 0 and 1 at scale 1, 2 and 3 at scale 2. Other indexes give a null image.
    juce::Image embeddedImage (int index)
    {
        switch (index)
        {
            case 0: return juce::ImageCache::getFromMemory (KadroArtwork::MainPage50_jpg, KadroArtwork::MainPage50_jpgSize);
            case 1: return juce::ImageCache::getFromMemory (KadroArtwork::AboutPage50_jpg, KadroArtwork::AboutPage50_jpgSize);
            case 2: return juce::ImageCache::getFromMemory (KadroArtwork::MainPage100_jpg, KadroArtwork::MainPage100_jpgSize);
            case 3: return juce::ImageCache::getFromMemory (KadroArtwork::AboutPage100_jpg, KadroArtwork::AboutPage100_jpgSize);
            default: return {};
        }
    }

    const juce::Colour skinFill (0xff101010);
}

TEST (Skin, PaintsTheChosenImageAtTheTopLeftAndThePlainFillElsewhere)
{
    for (int index = 0; index < 4; ++index)
    {
        Skin skin;
        skin.setImageIndex (index);
        // The skin is rendered at the size of the large images, so a small one leaves an uncovered
        // area in which the fill can be checked.
        const auto image = renderComponent (skin, 1588, 662);
        const auto artwork = embeddedImage (index);
        const int size = index < 2 ? 1 : 2;

        SCOPED_TRACE (testing::Message() << "image " << index);

        // The points are in scale-1 coordinates and are multiplied by the scale. The last one,
        // 793, 330, is the bottom right pixel of a small image and becomes 1586, 660 in a large
        // one.
        for (auto [x, y] : { std::pair { 10, 10 }, { 100, 150 }, { 397, 165 }, { 700, 300 }, { 793, 330 } })
            EXPECT_LE (rgbDistance (image.getPixelAt (x * size, y * size), artwork.getPixelAt (x * size, y * size)), 1);

        if (size == 1)
        {
            // A scale-1 image covers only the top-left 794 x 331.
            for (auto [x, y] : { std::pair { 794, 0 }, { 0, 331 }, { 1000, 500 }, { 1587, 661 } })
                EXPECT_EQ (image.getPixelAt (x, y), skinFill);
        }
    }
}

TEST (Skin, IndexOutsideTheFourImagesShowsOnlyThePlainFill)
{
    // One index just past each end of the range 0 to 3. The getter returns it unchanged, so it is
    // stored as given and not clamped.
    for (int index : { 4, -1 })
    {
        Skin skin;
        skin.setImageIndex (index);
        EXPECT_EQ (skin.getImageIndex(), index);

        const auto image = renderComponent (skin, 794, 331);

        // A grid of every seventh pixel samples the whole area cheaply, and ASSERT stops at the
        // first wrong one instead of reporting hundreds.
        for (int y = 0; y < image.getHeight(); y += 7)
            for (int x = 0; x < image.getWidth(); x += 7)
                ASSERT_EQ (image.getPixelAt (x, y), skinFill) << x << ", " << y;
    }
}

TEST (Skin, StartsOnTheMainPageAtScaleOneWithTheLargeImagesSize)
{
    Skin skin;
    EXPECT_EQ (skin.getImageIndex(), 0);
    // The component is 2 x 794 by 2 x 331 from the start, although image 0 is the small one.
    EXPECT_EQ (skin.getWidth(), 1588);
    EXPECT_EQ (skin.getHeight(), 662);
}
