#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Small pieces shared by the DSP units.
namespace DspUnitHelpers
{
    // Every ramp in the engine lasts 10 ms. The constant is a float and the product is taken in
    // double, which gives 440 samples at 44.1 kHz and 479 at 48 kHz (not 441 and 480).
    inline int rampLengthFor (double sampleRate) noexcept
    {
        return (int) std::floor (sampleRate * (double) 0.01f);
    }

    inline std::uint32_t bitsOf (float value) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    // Tested on the bit pattern so that it still works when a build enables fast-math.
    inline bool isFinite (float value) noexcept
    {
        return (bitsOf (value) & 0x7f800000u) != 0x7f800000u;
    }
}
