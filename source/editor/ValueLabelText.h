#pragma once

#include <juce_core/juce_core.h>

#include "../shared/MapWithMidpoint.h"

#include <cmath>

// Texts of the value labels over the knobs, from the knob's normalised position v. These maps are
// the face's own: they need not match the units the engine applies to the same parameters (the
// three frequency knobs all read 20 Hz .. 20 kHz, amounts read 0.0 .. 10.0).
namespace ValueLabelText
{
    // Whole hertz, no unit.
    inline juce::String frequency (double v)
    {
        return juce::String (juce::roundToInt (mapWithMidpoint (20.0f, 4000.0f, 20000.0f, (float) v)));
    }

    inline juce::String bandQ (double v)
    {
        return juce::String ((double) mapWithMidpoint (0.1f, 0.5f, 1.0f, (float) v), 2);
    }

    // Decibels of an equaliser band's level.
    inline juce::String bandLevel (double v)
    {
        return juce::String ((double) mapWithMidpoint (-36.0f, 0.0f, 12.0f, (float) v), 1);
    }

    // Drive, tone, filter and compressor amounts: the knob position on a 0 .. 10 scale.
    inline juce::String tenths (double v)
    {
        return juce::String (v * 10.0, 1);
    }

    // "0.0" in the middle, "M:n" towards the mid signal, "S:n" towards the side signal.
    inline juce::String separation (double v)
    {
        if (v == 0.5)
            return "0.0";

        const int n = juce::roundToInt (mapWithMidpoint (-100.0f, 0.0f, 100.0f, (float) v));
        return v < 0.5 ? "M:" + juce::String (-n) : "S:" + juce::String (n);
    }

    // Input and output gain in decibels; the bottom of the knob is silence.
    inline juce::String gainDecibels (double v)
    {
        if (v == 0.0)
            return "-inf";

        const float gain = mapWithMidpoint (0.0f, 1.0f, 3.16228f, (float) v);
        return juce::String ((double) (20.0f * std::log10 (gain)), 1);
    }

    // Wet share in percent, no sign.
    inline juce::String percent (double v)
    {
        return juce::String (juce::roundToInt ((float) v * 100.0f));
    }
}
