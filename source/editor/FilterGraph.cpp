/*
 * Draws the three equaliser bands and their sum from normalised settings. The setters only store
 * values and ask for a repaint; paint then recalculates each curve as 100 heights in pixels, adds
 * them up and turns them into filled paths. Heights grow downwards, so a boost gives smaller
 * numbers. All curves share one scale f, which the sum relies on to cancel the extra middle lines.
 */
#include "FilterGraph.h"
#include "../shared/MapWithMidpoint.h"

#include <array>
#include <cmath>

namespace
{
    using Curve = std::array<float, FilterGraph::numPoints>;

    constexpr float lastIndex = (float) (FilterGraph::numPoints - 1);

    // lambda runs from -1 (level at the bottom) to +1 (level at the top); level is stored inverted.
    float lambdaOf (float storedLevel) noexcept { return 1.0f - 2.0f * storedLevel; }

    // The shelves: a sixth-power step from the level line into the flat middle line, which it
    // joins where u reaches 0, so the curve is continuous.
    Curve shelfCurve (float freq, float shape, float storedLevel, float f, bool isLowShelf)
    {
        // Half of the step is reached where p equals k, so a larger k moves the rise farther from
        // the joining point.
        const auto k = mapWithMidpoint (0.2f, 2.0f, 18.0f, shape);
        // The offset of 0.2 on the -1..1 axis is 0.1 of the width, matching the freq + 0.1 and
        // freq - 0.1 limits in the loop. Change them together or the shelf no longer meets the
        // middle line smoothly.
        const auto centre = (freq - 0.5f) * 2.0f + (isLowShelf ? 0.2f : -0.2f);
        const auto lambda = lambdaOf (storedLevel);
        const auto middle = 0.5f * f + 0.5f;

        Curve y;

        for (int m = 0; m < FilterGraph::numPoints; ++m)
        {
            const auto index = (float) m;
            // The even power rises on both sides of the centre, so only one side may be shaped.
            // For a low shelf at freq 0.6 the limit is 0.7 * 99 = 69.3, which shapes points 0 to
            // 69.
            const auto shaped = isLowShelf ? (freq + 0.1f) * lastIndex > index
                                           : index > (freq - 0.1f) * lastIndex;

            if (shaped)
            {
                const auto t = index / lastIndex;
                const auto u = ((t - 0.5f) * 2.0f - centre) * 4.0f;
                const auto p = std::abs (std::pow (u, 6.0f));
                // With f = 77.6, lambda = -0.8 and p = k, this is 38.8 * 1.4 + 0.5 = 54.82, below
                // the middle line at 39.3.
                y[(size_t) m] = 0.5f * f * (1.0f - lambda * p / (p + k)) + 0.5f;
            }
            else
            {
                y[(size_t) m] = middle;
            }
        }

        return y;
    }

    Curve peakCurve (float freq, float shape, float storedLevel, float f)
    {
        // A larger k narrows the bell. It falls to half its height where u is 1 or -1, which for k
        // = 6 is 1/12 of the width from the centre.
        const auto k = mapWithMidpoint (3.0f, 6.0f, 18.0f, shape);
        const auto centre = (freq - 0.5f) * 2.0f;
        const auto lambda = lambdaOf (storedLevel);

        Curve y;

        for (int m = 0; m < FilterGraph::numPoints; ++m)
        {
            const auto t = (float) m / lastIndex;
            const auto u = ((t - 0.5f) * 2.0f - centre) * k;
            const auto p = std::abs (std::pow (u, 2.0f));
            y[(size_t) m] = 0.5f * f * (1.0f - lambda / (1.0f + p)) + 0.5f;
        }

        return y;
    }

    // Each segment is added as a thin closed outline, so callers fill this path instead of
    // stroking it. Only x is scaled here; y is already in pixels.
    juce::Path curvePath (const Curve& y, float width, float thickness)
    {
        juce::Path path;

        for (int m = 0; m + 1 < FilterGraph::numPoints; ++m)
        {
            const auto x0 = width * ((float) m / lastIndex);
            const auto x1 = width * ((float) (m + 1) / lastIndex);
            path.addLineSegment ({ x0, y[(size_t) m], x1, y[(size_t) m + 1] }, thickness);
        }

        return path;
    }
}

FilterGraph::FilterGraph() = default;
FilterGraph::~FilterGraph() = default;

void FilterGraph::setBandValues (int band, float frequency, float q, float level)
{
    // A level of 0.75 is stored as 0.25, which lambdaOf turns into 0.5. Any other band number
    // changes no values but still repaints.
    switch (band)
    {
        case 0: lowShelfFreq = frequency;  lowShelfShape = 1.0f - q;  lowShelfLevel = 1.0f - level;  break;
        case 1: peakFreq = frequency;      peakShape = 1.0f - q;      peakLevel = 1.0f - level;      break;
        case 2: highShelfFreq = frequency; highShelfShape = 1.0f - q; highShelfLevel = 1.0f - level; break;
        default: break;
    }

    repaint();
}

void FilterGraph::setSelectedBand (int band)
{
    selectedBand = band;
    repaint();
}

void FilterGraph::paint (juce::Graphics& g)
{
    // This check also guards the bands[selectedBand] accesses below.
    if (selectedBand < 0 || selectedBand > 2)
        return;

    const auto w = (float) getWidth();
    const auto f = 0.97f * (float) getHeight();

    const auto low = shelfCurve (lowShelfFreq, lowShelfShape, lowShelfLevel, f, true);
    const auto high = shelfCurve (highShelfFreq, highShelfShape, highShelfLevel, f, false);
    const auto peak = peakCurve (peakFreq, peakShape, peakLevel, f);

    // Each band's deviation from its middle line adds up; the sum's middle lies at 0.5 f + 1.5.
    Curve sum;
    // With f = 77.6 three flat bands give 3 * 39.3 - 77.6 = 40.3. The sum is not clamped, so
    // several strong boosts can carry it past the top edge.
    for (size_t m = 0; m < sum.size(); ++m)
        sum[m] = high[m] + low[m] + peak[m] - f;

    struct Band { juce::Path path; juce::Colour colour; };
    // The order has to match the band numbers in setBandValues, because selectedBand indexes this
    // array.
    const Band bands[] = { { curvePath (low, w, 1.8f), lowShelfColour },
                           { curvePath (peak, w, 1.8f), peakColour },
                           { curvePath (high, w, 1.8f), highShelfColour } };

    for (int band = 0; band < 3; ++band)
    {
        // The other bands go down first and faintly, then the sum, then the selected band, so that
        // neither covers the selection.
        if (band != selectedBand)
        {
            g.setColour (bands[band].colour.withAlpha ((juce::uint8) 43));
            g.fillPath (bands[band].path);
        }
    }

    g.setColour (sumColour.withAlpha ((juce::uint8) 204));
    g.fillPath (curvePath (sum, w, 2.5f));

    g.setColour (bands[selectedBand].colour.withAlpha ((juce::uint8) 127));
    g.fillPath (bands[selectedBand].path);
}

void FilterGraph::resized()
{
}
