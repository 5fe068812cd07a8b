#pragma once

#include <juce_graphics/juce_graphics.h>

// Where every control sits on the 794 x 331 design grid (one unit = uiScale pixels). The artwork
// generator draws the knob wells, sockets, frames and slots from these numbers, so the editor's
// layout and the background images agree at both scales as long as both read them from here.
namespace FaceLayout
{
    struct Box
    {
        int x, y, w, h;

        constexpr int right() const noexcept  { return x + w; }
        constexpr int bottom() const noexcept { return y + h; }

        juce::Rectangle<int> scaled (int s) const noexcept { return { x * s, y * s, w * s, h * s }; }
        juce::Rectangle<float> toFloat() const noexcept { return juce::Rectangle<int> (x, y, w, h).toFloat(); }
    };

    struct KnobPlace
    {
        int x, y;   // top-left corner of the knob's 64 x 64 design square

        static constexpr int size = 64;
        static constexpr int marginPixels = 4;   // slider bounds reach 4 pixels past the square at both scales

        constexpr float centreX() const noexcept { return (float) x + 0.5f * (float) size; }
        constexpr float centreY() const noexcept { return (float) y + 0.5f * (float) size; }

        juce::Rectangle<int> sliderBounds (int s) const noexcept
        {
            return { x * s - marginPixels, y * s - marginPixels, size * s + 2 * marginPixels, size * s + 2 * marginPixels };
        }

        juce::Rectangle<int> valueLabelBounds (int s) const noexcept { return { x * s, (y + 23) * s, size * s, 18 * s }; }
    };

    constexpr int width = 794;
    constexpr int height = 331;

    // Top bar
    constexpr Box makerLink          { 27, 8, 128, 16 };
    constexpr Box designCreditLink   { 648, 8, 117, 16 };
    constexpr Box mainMenuButton     { 263, 9, 17, 18 };
    constexpr Box prevPresetButton   { 284, 9, 12, 18 };
    constexpr Box presetNameButton   { 300, 9, 192, 18 };
    constexpr Box nextPresetButton   { 496, 9, 12, 18 };
    constexpr Box randomizeButton    { 512, 9, 17, 18 };
    constexpr Box renameEditor       { 260, 9, 156, 18 };
    constexpr Box renameSaveButton   { 420, 9, 35, 18 };
    constexpr Box renameCancelButton { 458, 9, 35, 18 };
    constexpr Box aboutButton        { 386, 52, 150, 20 };    // over the product's name plate

    // Power, gains and mix
    constexpr Box powerSwitch        { 40, 55, 55, 15 };
    constexpr Box limitButton        { 241, 53, 35, 17 };
    constexpr KnobPlace inputKnob    { 67, 82 };
    constexpr KnobPlace mixKnob      { 147, 82 };
    constexpr KnobPlace outputKnob   { 227, 82 };
    constexpr Box inputClipLeft      { 41, 86, 2, 2 };
    constexpr Box inputMeterLeft     { 41, 90, 2, 52 };
    constexpr Box inputClipRight     { 50, 86, 2, 2 };
    constexpr Box inputMeterRight    { 50, 90, 2, 52 };
    constexpr Box outputClipLeft     { 306, 86, 2, 2 };
    constexpr Box outputMeterLeft    { 306, 90, 2, 52 };
    constexpr Box outputClipRight    { 315, 86, 2, 2 };
    constexpr Box outputMeterRight   { 315, 90, 2, 52 };

    // Compressor
    constexpr Box compSwitch         { 40, 192, 90, 15 };
    constexpr KnobPlace compAmountKnob { 42, 219 };
    constexpr Box compTypeButton     { 123, 240, 43, 17 };
    constexpr Box compMeterLeft      { 184, 220, 2, 52 };
    constexpr Box compMeterRight     { 193, 220, 2, 52 };

    // Separation
    constexpr Box separationSwitch       { 226, 192, 62, 15 };
    constexpr Box separationDoubleButton { 298, 192, 17, 13 };
    constexpr KnobPlace separationKnob   { 240, 219 };

    // Equaliser
    constexpr Box eqSwitch           { 348, 97, 35, 15 };
    constexpr Box bandButton1        { 423, 98, 47, 11 };
    constexpr Box bandButton2        { 474, 98, 47, 11 };
    constexpr Box bandButton3        { 524, 98, 47, 11 };
    constexpr Box curveWindow        { 350, 125, 224, 80 };   // the graph itself is inset 1 pixel left and right
    constexpr KnobPlace eqFreqKnob   { 350, 219 };
    constexpr KnobPlace eqQKnob      { 430, 219 };
    constexpr KnobPlace eqLevelKnob  { 510, 219 };

    inline juce::Rectangle<int> filterGraphBounds (int s) noexcept
    {
        return { curveWindow.x * s + 1, curveWindow.y * s, curveWindow.w * s - 2, curveWindow.h * s };
    }

    // Drive
    constexpr Box driveSwitch        { 606, 55, 50, 15 };
    constexpr Box driveTypeButton    { 700, 53, 39, 17 };
    constexpr KnobPlace driveAmountKnob { 608, 82 };
    constexpr KnobPlace driveToneKnob   { 688, 82 };

    // Filter
    constexpr Box filterSwitch       { 606, 192, 52, 15 };
    constexpr Box filterTypeButton   { 702, 190, 35, 17 };
    constexpr KnobPlace filterCutKnob { 608, 219 };
    constexpr KnobPlace filterResKnob { 688, 219 };

    // About page
    constexpr Box aboutCloseButton   { 40, 176, 176, 32 };    // over the product's name
    constexpr Box backButton         { 695, 25, 73, 20 };
    constexpr Box versionLabel       { 579, 295, 192, 16 };

    // The switches' LED ring: an 8 x 8 unit circle 2 units in from the switch's top-left corner.
    constexpr int ledInset = 2;
    constexpr int ledDiameter = 8;
}
