#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// Deterministic test signals and measurements shared by the DSP unit tests.
namespace DspTestSignals
{
    constexpr double twoPi = 6.283185307179586;

    // Uniform noise in -amplitude .. amplitude, the same sequence on every platform.
    class Noise
    {
    public:
        explicit Noise (std::uint32_t seed = 1u) : state (seed) {}

        float next (float amplitude = 1.0f)
        {
            state = state * 1664525u + 1013904223u;
            return amplitude * ((float) (state >> 8) / 8388608.0f - 1.0f);
        }

    private:
        std::uint32_t state;
    };

    inline std::uint32_t bitsOf (float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    // The same bits, or both NaN: which NaN an operation with two NaN operands returns depends on
    // which operand the compiler put first, not on the code.
    inline bool sameResult (float a, float b)
    {
        return bitsOf (a) == bitsOf (b) || (std::isnan (a) && std::isnan (b));
    }

    // Block lengths that the chain's stretches (128 frames) and the units' runs (64) must not
    // show in the output: single frames, odd lengths and lengths either side of both.
    constexpr int awkwardBlockSizes[] { 1, 3, 37, 63, 64, 65, 127, 128, 129, 200, 512 };

    // Two channels as the chain's stretches hold them, left and right side by side.
    inline std::vector<float> framesOf (const float* left, const float* right, size_t numFrames)
    {
        std::vector<float> frames (2 * numFrames);

        for (size_t i = 0; i < numFrames; ++i)
        {
            frames[2 * i] = left[i];
            frames[2 * i + 1] = right[i];
        }

        return frames;
    }

    // Runs a sine of `omega` radians per sample through `process`, lets it settle and returns the
    // amplitude of the output's component at that frequency divided by the input amplitude.
    template <typename Process>
    double measureSineGain (Process&& process, double omega, int settleSamples = 20000)
    {
        const double inputAmplitude = 0.25;
        // A whole number of periods, so the projection onto sine and cosine does not leak.
        const double periodLength = twoPi / omega;
        const double periods = std::ceil (20000.0 / periodLength);
        const int measureSamples = (int) std::lround (periods * periodLength);

        for (int n = 0; n < settleSamples; ++n)
            process ((float) (inputAmplitude * std::sin (omega * n)));

        double sinSum = 0.0, cosSum = 0.0;

        for (int n = settleSamples; n < settleSamples + measureSamples; ++n)
        {
            const double y = process ((float) (inputAmplitude * std::sin (omega * n)));
            sinSum += y * std::sin (omega * n);
            cosSum += y * std::cos (omega * n);
        }

        const double a = 2.0 * sinSum / measureSamples;
        const double b = 2.0 * cosSum / measureSamples;
        return std::sqrt (a * a + b * b) / inputAmplitude;
    }
}
