#include "RenderHelpers.h"

#include "editor/FilterGraph.h"

#include <gtest/gtest.h>

using namespace RenderHelpers;

namespace
{
    // The display at one scale: 222 x 80 pixels at scale 1, 446 x 160 at scale 2.
    struct Size { int s, w, h; };
    const Size sizes[] = { { 1, 222, 80 }, { 2, 446, 160 } };

    void setFlat (FilterGraph& graph)
    {
        for (int band = 0; band < 3; ++band)
            graph.setBandValues (band, 0.5f, 0.5f, 0.5f);
    }

    std::vector<int> paintedRows (const juce::Image& image, int x)
    {
        std::vector<int> rows;
        for (int y = 0; y < image.getHeight(); ++y)
            if (alphaAt (image, x, y) > 0)
                rows.push_back (y);
        return rows;
    }
}

TEST (FilterGraph, LevelsAtTheMiddleDrawFlatLinesAtTheMiddleOfTheDisplay)
{
    for (const auto& size : sizes)
    {
        FilterGraph graph;
        setFlat (graph);
        const auto image = renderComponent (graph, size.w, size.h);

        // Bands at 0.5 f + 0.5 (39.3 at a height of 80), the combined curve one pixel lower.
        const auto f = 0.97f * (float) size.h;
        const auto bandY = 0.5f * f + 0.5f;
        const auto sumY = bandY + 1.0f;
        const auto top = (int) std::floor (bandY - 0.9f);
        const auto bottom = (int) std::floor (sumY + 1.25f);

        for (int x = 0; x < size.w; ++x)
        {
            const auto rows = paintedRows (image, x);
            ASSERT_FALSE (rows.empty()) << "column " << x;
            EXPECT_GE (rows.front(), top) << "column " << x;
            EXPECT_LE (rows.back(), bottom) << "column " << x;
        }

        EXPECT_GE (alphaAt (image, size.w / 2, (int) sumY), 200);
    }
}

TEST (FilterGraph, RaisedLowShelfStartsAtTheTopAndJoinsTheMiddleLineAtItsFrequency)
{
    for (const auto& size : sizes)
    {
        FilterGraph graph;
        setFlat (graph);
        graph.setBandValues (0, 0.4f, 0.5f, 1.0f);
        const auto image = renderComponent (graph, size.w, size.h);

        // Left edge near y = 0.5 (about 0.52), so the curve touches the top row.
        EXPECT_GT (alphaAt (image, 0, 0), 100) << size.s;
        EXPECT_GT (alphaAt (image, 1, 0), 100) << size.s;

        // From t = 0.5 on it lies on the middle line, nothing above it.
        const auto middleTop = (int) std::floor (0.5f * 0.97f * (float) size.h + 0.5f - 0.9f);

        for (int x = size.w / 2 + 2; x < size.w; x += 5)
        {
            const auto rows = paintedRows (image, x);
            ASSERT_FALSE (rows.empty());
            EXPECT_GE (rows.front(), middleTop) << "column " << x << " at scale " << size.s;
        }

        // Left of the join the shelf has left the middle line.
        const auto quarter = paintedRows (image, size.w / 8);
        EXPECT_LT (quarter.front(), middleTop - 2) << size.s;
    }
}

TEST (FilterGraph, LoweredPeakDipsToTheBottomAtItsFrequency)
{
    for (const auto& size : sizes)
    {
        FilterGraph graph;
        setFlat (graph);
        graph.setBandValues (1, 0.5f, 0.5f, 0.0f);
        graph.setSelectedBand (1);
        const auto image = renderComponent (graph, size.w, size.h);

        // Lowest point y = f + 0.5 at t = F.
        const auto f = 0.97f * (float) size.h;
        const auto centre = paintedRows (image, size.w / 2);
        EXPECT_GE (alphaAt (image, size.w / 2, (int) std::floor (f + 0.5f)), 120) << size.s;

        // The combined curve (2.5 thick) lies one pixel lower still, at f + 1.5.
        EXPECT_EQ (centre.back(), juce::jmin (size.h - 1, (int) std::floor (f + 1.5f + 1.25f))) << size.s;

        // Far from the centre the dip has closed again.
        EXPECT_LT (paintedRows (image, 2).back(), (int) (0.5f * f) + 6) << size.s;
    }
}

TEST (FilterGraph, SelectedBandIsDrawnMoreOpaqueThanTheOthers)
{
    // Band 1 raised at the left edge (only it reaches the top row), band 2 lowered at the left edge
    // (only it reaches the bottom area), band 3 flat: the combined curve lies near the middle.
    for (const auto& size : sizes)
    {
        const auto f = 0.97f * (float) size.h;
        const auto peakRow = (int) std::floor (f);   // inside the dip line, whose centre is f + 0.5 at t = 0

        for (int selected = 0; selected < 4; ++selected)
        {
            FilterGraph graph;
            setFlat (graph);
            graph.setBandValues (0, 0.4f, 0.5f, 1.0f);
            graph.setBandValues (1, 0.0f, 0.5f, 0.0f);
            graph.setSelectedBand (selected);
            const auto image = renderComponent (graph, size.w, size.h);

            SCOPED_TRACE (testing::Message() << "scale " << size.s << ", selected band " << selected);

            if (selected == 3)
            {
                EXPECT_TRUE (isEmpty (image));
                continue;
            }

            // Alpha 127 on top, 43 beneath; the dip's row is not quite fully covered.
            EXPECT_NEAR (alphaAt (image, 1, 0), selected == 0 ? 127 : 43, 3);

            const auto band2 = alphaAt (image, 0, peakRow);
            EXPECT_TRUE (selected == 1 ? (band2 >= 95 && band2 <= 130) : (band2 >= 25 && band2 <= 46)) << band2;

            // The combined curve at alpha 204: 0.52 + (f + 0.5) + (0.5 f + 0.5) - f = 0.5 f + 1.52.
            EXPECT_GE (alphaAt (image, 1, (int) std::floor (0.5f * f + 1.52f)), 200);
        }
    }
}

TEST (FilterGraph, LargerShelfQGivesAShorterTransition)
{
    // The shelves store 1 - q as their shape: a larger q gives a smaller k, so the raised shelf stays
    // near the top for longer before it drops to the middle line.
    auto rowsAboveMiddle = [] (float q)
    {
        FilterGraph graph;
        setFlat (graph);
        graph.setBandValues (0, 0.4f, q, 1.0f);
        const auto image = renderComponent (graph, 222, 80);
        return paintedRows (image, 60).front();
    };

    EXPECT_LT (rowsAboveMiddle (0.9f), rowsAboveMiddle (0.1f));
}
