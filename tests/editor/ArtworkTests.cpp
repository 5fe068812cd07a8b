/*
 * Checks the embedded background pictures against what the editor draws on them. Each picture is
 * decoded from memory, then tested for size, JPEG format, agreement between the two scales, and
 * brightness in the areas that FaceLayout gives to meters, graph, buttons and labels. Brightness
 * runs from 0 to 255, and meanAndRange reduces an area to its mean and its spread. Layout boxes
 * are in scale 1 units and are multiplied by the scale before they are applied to a picture.
 */
#include "editor/FaceLayout.h"

#include "KadroArtwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
    struct Embedded
    {
        const char* name;
        const char* data;
        int size;
        int width, height;
    };

    // The order matters: main page and About page at scale 1, then the same two at scale 2. Tests
    // reach the larger version of a page at index + 2 and pick pages by fixed index.
    const Embedded images[] = {
        { "main page, scale 1", KadroArtwork::MainPage50_jpg, KadroArtwork::MainPage50_jpgSize, 794, 331 },
        { "About page, scale 1", KadroArtwork::AboutPage50_jpg, KadroArtwork::AboutPage50_jpgSize, 794, 331 },
        { "main page, scale 2", KadroArtwork::MainPage100_jpg, KadroArtwork::MainPage100_jpgSize, 1588, 662 },
        { "About page, scale 2", KadroArtwork::AboutPage100_jpg, KadroArtwork::AboutPage100_jpgSize, 1588, 662 },
    };

    juce::Image decode (const Embedded& e)
    {
        // Data that cannot be decoded gives an invalid image, so callers check isValid before they
        // read pixels.
        return juce::ImageFileFormat::loadFrom (e.data, (size_t) e.size);
    }

    float brightness (juce::Colour c)
    {
        // The channels are promoted to int before they are added, so a sum of up to 765 does not
        // wrap.
        return (float) (c.getRed() + c.getGreen() + c.getBlue()) / 3.0f;
    }

    // Mean brightness and its spread over a rectangle of the image.
    std::pair<float, float> meanAndRange (const juce::Image& image, juce::Rectangle<int> area)
    {
        // The extremes start at the opposite ends of the scale, so the first pixel replaces both.
        float sum = 0.0f, lowest = 255.0f, highest = 0.0f;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto b = brightness (image.getPixelAt (x, y));
                sum += b;
                lowest = juce::jmin (lowest, b);
                highest = juce::jmax (highest, b);
            }
        }

        // The area must not be empty, or this divides by zero. It should also lie inside the
        // image, because pixels outside read as transparent black and would make it look darker.
        return { sum / (float) (area.getWidth() * area.getHeight()), highest - lowest };
    }
}

TEST (Artwork, FourBackgroundImagesDecodeAtTheirPixelSizes)
{
    for (const auto& e : images)
    {
        const auto image = decode (e);
        ASSERT_TRUE (image.isValid()) << e.name;
        EXPECT_EQ (image.getWidth(), e.width) << e.name;
        EXPECT_EQ (image.getHeight(), e.height) << e.name;
    }
}

TEST (Artwork, ImagesAreBaselineJpegsWithThreeEightBitComponents)
{
    for (const auto& e : images)
    {
        // Plain char may be signed, and 0xff would then read as -1 and fail every comparison
        // below.
        const auto* bytes = reinterpret_cast<const juce::uint8*> (e.data);
        ASSERT_GT (e.size, 4);
        EXPECT_TRUE (bytes[0] == 0xff && bytes[1] == 0xd8) << e.name;

        // Walk the marker segments up to the first frame header.
        int frameMarker = 0, precision = 0, components = 0, width = 0, height = 0;

        // The bound keeps the furthest read, pos + 9, inside the data. If no frame header turns
        // up, frameMarker stays 0 and the baseline check fails.
        for (int pos = 2; pos + 9 < e.size && frameMarker == 0;)
        {
            ASSERT_EQ (bytes[pos], 0xff) << e.name;
            const int marker = bytes[pos + 1];
            const int length = (bytes[pos + 2] << 8) | bytes[pos + 3];

            // Markers 0xc0 to 0xcf start a frame, except 0xc4 (Huffman tables), 0xc8 (reserved)
            // and 0xcc (arithmetic coding conditions).
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            {
                frameMarker = marker;
                precision = bytes[pos + 4];
                // Height comes before width, both with the high byte first: a width of 794 is
                // stored as 3 and 26, since 3 * 256 + 26 = 794.
                height = (bytes[pos + 5] << 8) | bytes[pos + 6];
                width = (bytes[pos + 7] << 8) | bytes[pos + 8];
                components = bytes[pos + 9];
            }

            // The stored length includes its own two bytes but not the two marker bytes, so a
            // segment of length 16 at position 2 is followed by one at 20.
            pos += 2 + length;
        }

        EXPECT_EQ (frameMarker, 0xc0) << e.name << ": baseline";
        EXPECT_EQ (precision, 8) << e.name;
        EXPECT_EQ (components, 3) << e.name;
        EXPECT_EQ (width, e.width) << e.name;
        EXPECT_EQ (height, e.height) << e.name;
    }
}

TEST (Artwork, ScaleTwoImagesAreTheScaleOnePicturesAtTwiceTheResolution)
{
    for (int page = 0; page < 2; ++page)
    {
        const auto small = decode (images[page]);
        const auto large = decode (images[page + 2]);
        ASSERT_TRUE (small.isValid() && large.isValid());

        double totalDifference = 0.0;

        for (int y = 0; y < small.getHeight(); ++y)
        {
            for (int x = 0; x < small.getWidth(); ++x)
            {
                float average = 0.0f;
                // Each small pixel is compared with the mean of the 2 by 2 block it covers: pixel
                // (10, 5) with columns 20 and 21 of rows 10 and 11.
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        average += brightness (large.getPixelAt (2 * x + dx, 2 * y + dy)) * 0.25f;

                totalDifference += std::abs (average - brightness (small.getPixelAt (x, y)));
            }
        }

        // JPEG is lossy, so the pictures cannot match exactly. An average difference below 2.5 of
        // 255 levels is accepted, while a shifted or different picture would raise it.
        EXPECT_LT (totalDifference / (small.getWidth() * small.getHeight()), 2.5) << images[page].name;
    }
}

TEST (Artwork, MainPageHasDarkSlotsUnderTheMetersAndADarkWindowUnderTheCurve)
{
    using namespace FaceLayout;

    for (int s : { 1, 2 })
    {
        const auto mainPage = decode (images[s == 1 ? 0 : 2]);
        ASSERT_TRUE (mainPage.isValid());

        for (const auto* box : { &inputClipLeft, &inputMeterLeft, &inputClipRight, &inputMeterRight,
                                 &outputClipLeft, &outputMeterLeft, &outputClipRight, &outputMeterRight,
                                 &compMeterLeft, &compMeterRight })
        {
            const auto [mean, range] = meanAndRange (mainPage, box->scaled (s));
            EXPECT_LT (mean, 30.0f) << "meter at " << box->x << ", " << box->y << " scale " << s;

            // The panel beside the slot is lighter than the slot.
            const auto beside = meanAndRange (mainPage, juce::Rectangle<int> ((box->x + box->w + 2) * s, box->y * s, s, box->h * s));
            // The darkness limit alone would also pass on an entirely black page, so the
            // surroundings must be at least 4 levels brighter.
            EXPECT_GT (beside.first, mean + 4.0f) << "meter at " << box->x << ", " << box->y << " scale " << s;
        }

        // filterGraphBounds already applies the scale, so only the inset is multiplied here. It
        // keeps the outermost two units on each side out of the mean.
        const auto window = meanAndRange (mainPage, filterGraphBounds (s).reduced (2 * s));
        EXPECT_LT (window.first, 24.0f) << s;
    }
}

TEST (Artwork, AboutPageLeavesTheBackButtonAndVersionLabelAreasPlain)
{
    using namespace FaceLayout;

    for (int s : { 1, 2 })
    {
        const auto about = decode (images[s == 1 ? 1 : 3]);
        ASSERT_TRUE (about.isValid());

        for (const auto* box : { &backButton, &versionLabel })
        {
            const auto [mean, range] = meanAndRange (about, box->scaled (s));
            EXPECT_LT (mean, 24.0f) << box->x << " scale " << s;
            // A few bright pixels hardly move the mean of a dark area, but they widen the range,
            // so both limits are needed for it to count as plain.
            EXPECT_LT (range, 14.0f) << box->x << " scale " << s;
        }

        // The product's name lies under the close button: bright letters on the dark page.
        const auto name = meanAndRange (about, aboutCloseButton.scaled (s));
        // The range is used because letters cover only part of the area, and the mean would say
        // little about them.
        EXPECT_GT (name.second, 150.0f) << s;
    }
}
