#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>

// Off-screen rendering for the editor's widgets: everything is drawn into a transparent ARGB
// image so that the tests can look at single pixels.
namespace RenderHelpers
{
    inline juce::Image renderComponent (juce::Component& component, int width, int height)
    {
        component.setBounds (0, 0, width, height);
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    inline juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    }

    inline int alphaAt (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y).getAlpha();
    }

    inline bool isEmpty (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (alphaAt (image, x, y) != 0)
                    return false;

        return true;
    }

    inline int maxAlpha (const juce::Image& image)
    {
        int result = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                result = juce::jmax (result, alphaAt (image, x, y));

        return result;
    }

    // Largest difference of the red, green and blue channels (alpha ignored).
    inline int rgbDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }

    // Translucent colours are stored premultiplied, so their red, green and blue come back a unit or
    // two off; the alpha is exact.
    inline bool matchesTranslucent (juce::Colour actual, juce::Colour expected)
    {
        return actual.getAlpha() == expected.getAlpha() && rgbDistance (actual, expected) <= 2;
    }
}
