#pragma once

#include <cmath>

// Every engine ramp lasts 10 ms: floor (rate x 0.01f), with 0.01 held in single precision and the
// product taken in double (440 samples at 44.1 kHz, 479 at 48 kHz, 1919 at 192 kHz).
inline int rampLengthInSamples (double sampleRate) noexcept
{
    return (int) std::floor (sampleRate * (double) 0.01f);
}
