#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

    // A meter level: rises to a new peak at once, falls by the factor decay per sample, stays
    // within 0..1 and reads 0 below 0.001.
    inline float followPeak (float peak, float level, float decay) noexcept
    {
        peak = level >= peak ? level : peak * decay;

        if (peak < 0.001f)
            peak = 0.0f;

        if (peak > 1.0f)
            peak = 1.0f;

        return peak;
    }

    // The next n values of a ramp, exactly as n calls of getNextValue would give them; once the
    // ramp has arrived the rest is its target, without a test per sample. The ramp is copied for
    // the loop so that it stays in registers: the compiler cannot rule out the stores into values
    // landing on the original.
    inline void nextValues (juce::SmoothedValue<float>& ramp, float* values, int n) noexcept
    {
        auto local = ramp;
        int i = 0;

        for (; i < n && local.isSmoothing(); ++i)
            values[i] = local.getNextValue();

        std::fill (values + i, values + n, local.getTargetValue());
        ramp = local;
    }

    // n calls of getNextValue whose values nobody needs.
    inline void skipValues (juce::SmoothedValue<float>& ramp, int n) noexcept
    {
        for (; n > 0 && ramp.isSmoothing(); --n)
            ramp.getNextValue();
    }

    // Two ramps in exactly the same state give the same values from here on. Equal bytes mean equal
    // members, whatever the class holds.
    inline bool sameState (const juce::SmoothedValue<float>& a, const juce::SmoothedValue<float>& b) noexcept
    {
        static_assert (std::is_trivially_copyable_v<juce::SmoothedValue<float>>);
        return std::memcmp (&a, &b, sizeof (a)) == 0;
    }

    //==============================================================================
    // The left and right values of one stereo frame in the two low lanes of an SSE2 register (the
    // x86-64 baseline). Each operator is the IEEE single-precision operation of the scalar code,
    // lane by lane, so an expression written in the scalar code's order gives the scalar code's
    // bits on both channels at once. The two high lanes carry nothing of use.
    //
    // Stereo buffers of frames hold left and right side by side: frame i at [2i] and [2i + 1].
    struct Pair
    {
        __m128 v;

        static Pair both (float x) noexcept                  { return { _mm_set1_ps (x) }; }
        static Pair of (float left, float right) noexcept    { return { _mm_setr_ps (left, right, 0.0f, 0.0f) }; }

        static Pair load (const float* frame) noexcept
        {
            return { _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (frame)) };
        }

        void store (float* frame) const noexcept     { _mm_storel_pi (reinterpret_cast<__m64*> (frame), v); }

        float left() const noexcept                  { return _mm_cvtss_f32 (v); }
        float right() const noexcept                 { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1)); }
    };

    inline Pair operator+ (Pair a, Pair b) noexcept   { return { _mm_add_ps (a.v, b.v) }; }
    inline Pair operator- (Pair a, Pair b) noexcept   { return { _mm_sub_ps (a.v, b.v) }; }
    inline Pair operator* (Pair a, Pair b) noexcept   { return { _mm_mul_ps (a.v, b.v) }; }
    inline Pair operator/ (Pair a, Pair b) noexcept   { return { _mm_div_ps (a.v, b.v) }; }

    // All bits set in a lane where the comparison holds; false for NaN, as in the scalar code.
    struct PairMask
    {
        __m128 m;

        bool left() const noexcept     { return (_mm_movemask_ps (m) & 1) != 0; }
        bool right() const noexcept    { return (_mm_movemask_ps (m) & 2) != 0; }
    };

    inline PairMask operator& (PairMask a, PairMask b) noexcept  { return { _mm_and_ps (a.m, b.m) }; }

    inline PairMask operator>= (Pair a, Pair b) noexcept  { return { _mm_cmpge_ps (a.v, b.v) }; }
    inline PairMask operator<= (Pair a, Pair b) noexcept  { return { _mm_cmple_ps (a.v, b.v) }; }
    inline PairMask operator< (Pair a, Pair b) noexcept   { return { _mm_cmplt_ps (a.v, b.v) }; }
    inline PairMask operator> (Pair a, Pair b) noexcept   { return { _mm_cmpgt_ps (a.v, b.v) }; }

    // condition ? ifTrue : ifFalse, per lane.
    inline Pair select (PairMask condition, Pair ifTrue, Pair ifFalse) noexcept
    {
        return { _mm_or_ps (_mm_and_ps (condition.m, ifTrue.v), _mm_andnot_ps (condition.m, ifFalse.v)) };
    }

    // std::abs: the sign bit cleared, NaN included.
    inline Pair abs (Pair a) noexcept
    {
        return { _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v) };
    }

    // std::max (a, b) is (a < b) ? b : a and std::min (a, b) is (b < a) ? b : a, which give a when
    // either is NaN; maxps and minps give their second operand then, hence the swapped operands.
    inline Pair max (Pair a, Pair b) noexcept   { return { _mm_max_ps (b.v, a.v) }; }
    inline Pair min (Pair a, Pair b) noexcept   { return { _mm_min_ps (b.v, a.v) }; }
}
