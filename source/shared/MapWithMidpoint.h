#pragma once

// Maps a normalised x in 0..1 onto the rational curve through (0, start), (0.5, mid) and (1, end).
// Evaluated in single precision in this exact order: the engine folds the constant terms of its
// mappings and must stay bit-identical to this function.
inline float mapWithMidpoint (float start, float mid, float end, float x) noexcept
{
    const float t1 = mid - start;
    const float t2 = end - start;
    const float numerator = (t1 * t2) * x;

    const float t3 = ((mid + mid) - start) - end;
    const float t4 = end - mid;
    const float denominator = t3 * x + t4;

    return numerator / denominator + start;
}
