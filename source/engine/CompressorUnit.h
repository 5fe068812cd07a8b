#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "../shared/MapWithMidpoint.h"
#include "DspUnitHelpers.h"

// Two-channel compressor with six character types. A type index and an amount decide every
// setting; the soft-knee static curve is read from a 2048-point gain table so that the per-sample
// work is an envelope follower with hold, one interpolated lookup and a few products.
//
// Types: 0 "Soft", 1 "Medium", 2 "Heavy", 3 "Attack1", 4 "Attack2", 5 "Slow AR".
//
// Settings are kept apart from the running state (envelopes, hold counters, meters, ramps and the
// gain table), so a spare Settings can be worked out on another thread and taken whole with
// applySettings. Settings describe the curve by a few numbers; the unit computes each table entry
// the first time the envelope reaches it after the curve changed (see gainAt), which costs a
// fraction of rebuilding all 2048 entries and gives the same values. The unit itself is
// single-threaded.
class CompressorUnit
{
public:
    static constexpr int tableSize = 2048;

    // Level in decibels + 60 of each grid amplitude. It is the same for every unit, type and rate,
    // so it is built once, by the first unit constructed.
    static const std::array<float, tableSize>& decibelTable() noexcept
    {
        static const auto table = buildDecibelTable();
        return table;
    }

    struct Settings
    {
        float sampleRate = 44100.0f;
        float meterDecay = 0.0f;    // per-sample meter factor: halves in 200 ms

        // Characteristics of the type and the normalised settings of the three gain stages.
        float attackSetting = 0.0f, releaseSetting = 0.0f, ratioSetting = 0.0f;
        float curveAmount = 0.0f;
        float inputDriveSetting = 0.0f, amountGainSetting = 0.0f, outputGainSetting = 0.0f;

        // Derived by updateTargets; these change at once.
        float inputDrive = 0.0f, amountGain = 0.0f, outputGain = 0.0f;

        // Derived by buildGainCurve. detectorOffset changes at once, the rest are ramp targets.
        float detectorOffset = 0.0f;
        float attackTarget = 0.0f, releaseTarget = 0.0f, holdTarget = 0.0f, makeupTarget = 0.0f;

        // The static curve on the table's scale (decibels + 60), also derived by buildGainCurve.
        float threshold = 0.0f, kneeShape = 0.0f, kneeStart = 0.0f, kneeEnd = 0.0f, slope = 0.0f;

        // Starts as the plug-in's default, "Soft" at amount 0.2, at 44.1 kHz.
        Settings() noexcept
        {
            updateMeterDecay();
            setTypeAndAmount (0.2f, 0);
        }

        // An index outside 0..5 changes nothing at all, not even the amount; returns false then.
        bool setTypeAndAmount (float amount, int typeIndex) noexcept
        {
            struct TypeRow { float attack, release, ratio, amountFactor; };
            static constexpr TypeRow types[] = {
                { 0.0f,  0.4f, 0.2f,  0.7f  },  // Soft
                { 0.0f,  0.4f, 0.5f,  0.8f  },  // Medium
                { 0.0f,  0.4f, 0.9f,  0.8f  },  // Heavy
                { 0.14f, 0.5f, 0.7f,  0.8f  },  // Attack1
                { 0.4f,  0.5f, 0.9f,  0.85f },  // Attack2
                { 0.6f,  0.6f, 0.95f, 0.8f  },  // Slow AR
            };

            if (typeIndex < 0 || typeIndex > 5)
                return false;

            const auto& row = types[typeIndex];
            attackSetting = row.attack;
            releaseSetting = row.release;
            ratioSetting = row.ratio;
            curveAmount = row.amountFactor * amount;
            inputDriveSetting = std::min (1.0f, 0.1f * amount + 0.5f);
            amountGainSetting = std::min (1.0f, 0.15f * amount + 0.5f);
            outputGainSetting = 0.5f;

            updateTargets();
            buildGainCurve();
            return true;
        }

        // A rate of 0 or less (or NaN) would divide by zero; it is ignored and false returned.
        bool setSampleRate (float newSampleRate) noexcept
        {
            if (! (newSampleRate > 0.0f))
                return false;

            sampleRate = newSampleRate;
            updateMeterDecay();
            updateTargets();
            buildGainCurve();
            return true;
        }

        void updateTargets() noexcept
        {
            inputDrive = mapWithMidpoint (0.0f, 1.0f, 3.16228f, inputDriveSetting);
            amountGain = mapWithMidpoint (0.1f, 1.0f, 10.0f, amountGainSetting);
            outputGain = mapWithMidpoint (0.0f, 1.0f, 3.16228f, outputGainSetting);
        }

        void buildGainCurve() noexcept
        {
            const float c = 0.76f * curveAmount + 0.24f;

            const float e = (std::pow (30.0f, attackSetting) - 1.0f) / 29.0f;
            const float attackTime = 200.0f * e + 0.01f;
            attackTarget = 1.0f - 1.0f / ((sampleRate / 44100.0f) * attackTime * 0.002f / 6.28319f * 44100.0f + 1.0f);

            const float m = (std::pow (5.0f, releaseSetting) - 1.0f) * 0.25f;
            const float releaseTime = std::max (50.0f, 1500.0f * m + 0.1f - 50.0f * (1.0f - attackSetting)
                                                         + 200.0f * (1.0f - c));
            releaseTarget = 1.0f - 1.0f / ((sampleRate / 44100.0f) * releaseTime * 0.002f / 6.28319f * 44100.0f + 1.0f);

            const float holdSeconds = std::min (180.0f, 2000.0f * m + 50.0f * e) / 1200.0f;
            holdTarget = holdSeconds * holdSeconds * sampleRate;

            detectorOffset = m / 100.0f + 0.00000001f;

            const float thresholdDb = c <= 0.5f ? -20.0f * c : -((2.0f * c - 1.0f) * 30.0f + 10.0f);

            // Maps the ratio setting onto 0.1 .. 0.9999; the ratio above the knee is 1 / (1 - slope).
            const float k = ratioSetting;
            slope = 0.1f + k * (0.9999f - 0.1f);

            const float c0 = std::max (1.0f, k + curveAmount) - 1.0f;
            makeupTarget = (30.0f * mapWithMidpoint (1.0f, 1.1f, 2.0f, c0) - 28.0f) * 1.02f;

            threshold = thresholdDb + 60.0f;
            kneeShape = (1.0f - 0.8f * c) * 1.3f - 0.25f;
            kneeStart = kneeShape * threshold;
            kneeEnd = (2.0f - kneeShape) * threshold;
        }

        // The static curve's linear gain at table index i: a parabola from the knee start, where
        // the curve leaves the line out = t with slope 1, to the knee end, where it meets the
        // threshold flat; the reduction is the slope factor times the distance to that curve.
        float gainAt (int i) const noexcept
        {
            const float t = decibelTable()[(size_t) i];
            float out;

            if (t >= kneeEnd)
                out = threshold;
            else if (t < kneeStart)
                out = t;
            else
                out = ((t - 2.0f * kneeEnd) * t + kneeStart * kneeStart) / (4.0f * (kneeShape - 1.0f) * threshold);

            return std::pow (10.0f, -0.05f * slope * std::abs (t - out));
        }

        bool hasSameCurveAs (const Settings& other) const noexcept
        {
            using DspUnitHelpers::bitsOf;
            return bitsOf (threshold) == bitsOf (other.threshold) && bitsOf (kneeShape) == bitsOf (other.kneeShape)
                && bitsOf (kneeStart) == bitsOf (other.kneeStart) && bitsOf (kneeEnd) == bitsOf (other.kneeEnd)
                && bitsOf (slope) == bitsOf (other.slope);
        }

    private:
        void updateMeterDecay() noexcept
        {
            meterDecay = std::pow (0.5f, 1.0f / (0.2f * sampleRate));
        }
    };

    CompressorUnit() noexcept
        : attackCoef (settings.attackTarget),
          releaseCoef (settings.releaseTarget),
          holdLength (settings.holdTarget),
          makeupGain (settings.makeupTarget)
    {
        resetRamps (DspUnitHelpers::rampLengthFor (settings.sampleRate));
        decibelTable();
    }

    // The meter decay and the ramp length change at once; the ramps then glide to the targets of
    // the new rate. Envelopes, hold counters and meters are kept. A rate of 0 or less is ignored.
    void prepare (float newSampleRate) noexcept
    {
        if (! (newSampleRate > 0.0f))
            return;

        resetRamps (DspUnitHelpers::rampLengthFor (newSampleRate));
        settings.setSampleRate (newSampleRate);
        applyRampTargets();
    }

    void setTypeAndAmount (float amount, int typeIndex) noexcept
    {
        auto changed = settings;

        if (changed.setTypeAndAmount (amount, typeIndex))
            applySettings (changed);
    }

    void updateTargets() noexcept        { settings.updateTargets(); }

    // Takes a finished set whole; the four ramps glide to its targets and a new curve replaces the
    // old one from the next lookup on. The set carries the sample rate it was built for, which
    // should be the rate given to prepare.
    void applySettings (const Settings& newSettings) noexcept
    {
        if (! newSettings.hasSameCurveAs (settings))
            forgetGains();

        settings = newSettings;
        applyRampTargets();
    }

    // The static curve's gain at table index i (0..2047), as the lookups see it.
    float getGain (int index) noexcept                                  { return gainAt ((size_t) index); }

    const Settings& getSettings() const noexcept                        { return settings; }
    const juce::SmoothedValue<float>& getAttackRamp() const noexcept    { return attackCoef; }
    const juce::SmoothedValue<float>& getReleaseRamp() const noexcept   { return releaseCoef; }
    const juce::SmoothedValue<float>& getHoldRamp() const noexcept      { return holdLength; }
    const juce::SmoothedValue<float>& getMakeupRamp() const noexcept    { return makeupGain; }
    float getEnvelope (int channel) const noexcept                      { return envelope[(size_t) channel]; }
    float getHoldCount (int channel) const noexcept                     { return holdCount[(size_t) channel]; }
    float getMeterGain (int channel) const noexcept                     { return meterGain[(size_t) channel]; }

    // channel is 0 or 1. The ramps are shared: hold and makeup advance on every call, attack or
    // release on each call that uses it.
    float processSample (int channel, float sample) noexcept
    {
        const auto ch = (size_t) channel;

        // The tiny offset keeps the detector and the output clear of denormals on silence.
        const float shifted = sample + 0.000001f;
        const float s = shifted * settings.inputDrive * 0.5f;

        const float det = settings.detectorOffset + std::abs (s);
        const float prev = envelope[ch];
        const float coefficient = det >= prev ? attackCoef.getNextValue() : releaseCoef.getNextValue();
        envelope[ch] = (prev - det) * coefficient + det;

        // While the hold runs a falling envelope stays where it was.
        const float hold = holdLength.getNextValue();

        if (hold > holdCount[ch] && envelope[ch] > det)
        {
            envelope[ch] = prev;
            holdCount[ch] += 1.0f;
        }

        if (det >= envelope[ch])
            holdCount[ch] = 0.0f;

        const float g = std::clamp (lookUpGain (envelope[ch]), 0.0f, 1.0f);

        meterGain[ch] = DspUnitHelpers::followPeak (meterGain[ch], g, settings.meterDecay);

        const float y = s * g * makeupGain.getNextValue() * settings.amountGain * settings.outputGain;
        return y - 0.000001f;
    }

    // Both channels over a stretch of stereo frames (left and right side by side): the same as
    // processSample (0, left) and processSample (1, right) on each frame in turn, bit for bit, but
    // with both channels in one register and without a branch on the signal, which would guess
    // wrong on every other sample of noisy input.
    void processFrames (float* frames, int numFrames) noexcept
    {
        for (int start = 0; start < numFrames; start += runLength)
            processRun (frames + 2 * start, std::min (runLength, numFrames - start));
    }

    // One non-finite sample would otherwise leave its channel's envelope non-finite for the life
    // of the unit. Cheap enough to call once per block; returns whether anything was cleared.
    bool clearNonFiniteState() noexcept
    {
        using DspUnitHelpers::isFinite;
        bool cleared = false;

        for (size_t ch = 0; ch < 2; ++ch)
        {
            if (isFinite (envelope[ch]) && isFinite (meterGain[ch]))
                continue;

            envelope[ch] = 0.0f;
            holdCount[ch] = 0.0f;
            meterGain[ch] = 0.0f;
            cleared = true;
        }

        return cleared;
    }

private:
    // The grid runs from 10^-4.8 towards 1 in steps of (1 - 10^-4.8) / 2048, accumulated in single
    // precision exactly as the curve was tuned. Not constexpr on purpose: evaluated while compiling,
    // the table would come from the compiler's logarithm instead of the run-time library's, and a
    // few dozen entries would differ in their last bit.
    static std::array<float, tableSize> buildDecibelTable() noexcept
    {
        std::array<float, tableSize> levels {};
        const float x0 = std::pow (10.0f, -4.8f);
        const float step = (1.0f - x0) * (1.0f / 2048.0f);
        float x = x0;

        for (auto& level : levels)
        {
            level = 20.0f * std::log10 (x) + 60.0f;
            x += step;
        }

        return levels;
    }

    // An entry holds the gain of the curve whose generation it carries; any other generation
    // means it has yet to be worked out for the present curve.
    struct TableEntry
    {
        float gain = 0.0f;
        std::uint32_t generation = 0;
    };

    static_assert (sizeof (TableEntry) == 8, "the lookups read two neighbouring entries in one 16-byte load");

    float gainAt (size_t i) noexcept
    {
        auto& entry = gainTable[i];

        if (entry.generation != generation)
        {
            entry.gain = settings.gainAt ((int) i);
            entry.generation = generation;
        }

        return entry.gain;
    }

    // Generation 0 marks entries never worked out, so it is skipped when the count wraps around.
    void forgetGains() noexcept
    {
        if (++generation != 0)
            return;

        for (auto& entry : gainTable)
            entry.generation = 0;

        generation = 1;
    }

    static constexpr int runLength = 64;

    void processRun (float* frames, int m) noexcept
    {
        if (attackCoef.isSmoothing() || releaseCoef.isSmoothing())
            processRun<true> (frames, m);
        else
            processRun<false> (frames, m);
    }

    // The shared ramps' values are worked out ahead for each call of the run, left then right per
    // frame. Hold and makeup advance on every call; attack and release only on the calls that use
    // them, so while either glides, each one's values are taken in turn and the ramp then moves on
    // by as many.
    template <bool coefficientsGlide>
    void processRun (float* frames, int m) noexcept
    {
        using DspUnitHelpers::Pair;

        const int calls = 2 * m;
        float attacks[2 * runLength], releases[2 * runLength], holds[2 * runLength], makeups[2 * runLength];
        DspUnitHelpers::nextValues (holdLength, holds, calls);
        DspUnitHelpers::nextValues (makeupGain, makeups, calls);
        int attacksUsed = 0, releasesUsed = 0;

        if constexpr (coefficientsGlide)
        {
            auto attackAhead = attackCoef, releaseAhead = releaseCoef;
            DspUnitHelpers::nextValues (attackAhead, attacks, calls);
            DspUnitHelpers::nextValues (releaseAhead, releases, calls);
        }

        const Pair attack = Pair::both (attackCoef.getTargetValue()), release = Pair::both (releaseCoef.getTargetValue());
        const Pair tiny = Pair::both (0.000001f), half = Pair::both (0.5f), zero = Pair::both (0.0f), one = Pair::both (1.0f);
        const Pair drive = Pair::both (settings.inputDrive), detectorOffset = Pair::both (settings.detectorOffset);
        const Pair amountGain = Pair::both (settings.amountGain), outputGain = Pair::both (settings.outputGain);
        Pair env = Pair::of (envelope[0], envelope[1]);
        Pair count = Pair::of (holdCount[0], holdCount[1]);

        // The steps of processSample, term for term; the signal decides by masks, not branches.
        // The envelopes go first, their recursion being the longest chain. Where each envelope
        // falls in the table is worked out alongside, as lookUpGain finds it; entries not yet
        // worked out for the present curve are worked out next, and the lookups then only read.
        const Pair lastIndex = Pair::both ((float) (tableSize - 1));
        alignas (16) float scaled[2 * runLength], envelopes[2 * runLength], fractions[2 * runLength];
        alignas (16) std::int32_t indices[2 * runLength];
        __m128i lowestIndex = _mm_set1_epi32 (tableSize), highestIndex = _mm_setzero_si128();

        for (int i = 0; i < m; ++i)
        {
            const Pair s = (Pair::load (frames + 2 * i) + tiny) * drive * half;
            const Pair det = detectorOffset + abs (s);
            const Pair prev = env;

            const auto attacking = det >= prev;
            Pair coefficient = select (attacking, attack, release);

            if constexpr (coefficientsGlide)
            {
                // The left channel takes the next value of its ramp, the right one the value after
                // it when the left channel used the same ramp.
                const int left = attacking.left() ? 1 : 0, right = attacking.right() ? 1 : 0;
                coefficient = select (attacking, Pair::of (attacks[attacksUsed], attacks[attacksUsed + left]),
                                      Pair::of (releases[releasesUsed], releases[releasesUsed + 1 - left]));
                attacksUsed += left + right;
                releasesUsed += 2 - left - right;
            }

            env = (prev - det) * coefficient + det;

            const auto holding = (Pair::load (holds + 2 * i) > count) & (env > det);
            env = select (holding, prev, env);
            count = select (holding, count + one, count);
            count = select (det >= env, zero, count);

            s.store (scaled + 2 * i);
            env.store (envelopes + 2 * i);

            const Pair pos = env * lastIndex;
            const __m128i idx = tableIndices (pos);
            (pos - Pair { _mm_cvtepi32_ps (idx) }).store (fractions + 2 * i);
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (indices + 2 * i), idx);

            // The indices are 0 .. 2046, so the 16-bit minimum and maximum serve for them.
            lowestIndex = _mm_min_epi16 (lowestIndex, idx);
            highestIndex = _mm_max_epi16 (highestIndex, idx);
        }

        // Most runs read only entries already worked out; otherwise the ones read are worked out,
        // and the last one, which an envelope beyond the table's end reads.
        const int lowest = std::min (_mm_cvtsi128_si32 (lowestIndex), _mm_cvtsi128_si32 (_mm_shuffle_epi32 (lowestIndex, 1)));
        const int highest = std::max (_mm_cvtsi128_si32 (highestIndex), _mm_cvtsi128_si32 (_mm_shuffle_epi32 (highestIndex, 1)));
        bool missing = false;

        for (int i = lowest; i <= highest + 1; ++i)
            missing = missing || gainTable[(size_t) i].generation != generation;

        if (missing)
        {
            for (int k = 0; k < calls; ++k)
            {
                gainAt ((size_t) indices[k]);
                gainAt ((size_t) indices[k] + 1);
            }
        }

        gainAt ((size_t) (tableSize - 1));

        // From the table's end on, the curve stays at its last entry (see lookUpGain).
        const Pair lastGain = Pair::both (gainTable[(size_t) (tableSize - 1)].gain);
        float meterL = meterGain[0], meterR = meterGain[1];

        for (int i = 0; i < m; ++i)
        {
            // Each channel's two neighbouring entries, with their generations, in one load.
            const __m128 l = _mm_loadu_ps (&gainTable[(size_t) indices[2 * i]].gain);
            const __m128 r = _mm_loadu_ps (&gainTable[(size_t) indices[2 * i + 1]].gain);
            const Pair below { _mm_unpacklo_ps (l, r) }, above { _mm_unpackhi_ps (l, r) };
            const Pair frac = Pair::load (fractions + 2 * i);
            const auto beyond = Pair::load (envelopes + 2 * i) * lastIndex >= lastIndex;

            // std::clamp (g, 0, 1) is std::min (std::max (g, 0), 1).
            const Pair g = min (max (select (beyond, lastGain, (one - frac) * below + frac * above), zero), one);

            // The meter nearly always goes the same way from frame to frame, where a branch costs
            // less than working out both ways.
            meterL = DspUnitHelpers::followPeak (meterL, g.left(), settings.meterDecay);
            meterR = DspUnitHelpers::followPeak (meterR, g.right(), settings.meterDecay);

            (Pair::load (scaled + 2 * i) * g * Pair::load (makeups + 2 * i) * amountGain * outputGain - tiny).store (frames + 2 * i);
        }

        DspUnitHelpers::skipValues (attackCoef, attacksUsed);
        DspUnitHelpers::skipValues (releaseCoef, releasesUsed);
        envelope = { env.left(), env.right() };
        holdCount = { count.left(), count.right() };
        meterGain = { meterL, meterR };
    }

    // std::clamp (juce::roundToInt (pos - 0.5f), 0, tableSize - 2) for both channels: roundToInt
    // takes the low 32 bits of the value plus 1.5 x 2^52 in double, which cvtps2pd and addpd do.
    static __m128i tableIndices (DspUnitHelpers::Pair pos) noexcept
    {
        const __m128d sum = _mm_add_pd (_mm_cvtps_pd ((pos - DspUnitHelpers::Pair::both (0.5f)).v),
                                        _mm_set1_pd (6755399441055744.0));
        const __m128i rounded = _mm_shuffle_epi32 (_mm_castpd_si128 (sum), _MM_SHUFFLE (2, 2, 2, 0));

        auto selectInts = [] (__m128i condition, __m128i ifTrue, __m128i ifFalse)
        {
            return _mm_or_si128 (_mm_and_si128 (condition, ifTrue), _mm_andnot_si128 (condition, ifFalse));
        };

        const __m128i lowest = _mm_setzero_si128(), highest = _mm_set1_epi32 (tableSize - 2);
        const __m128i atLeastLowest = selectInts (_mm_cmplt_epi32 (rounded, lowest), lowest, rounded);
        return selectInts (_mm_cmplt_epi32 (highest, atLeastLowest), highest, atLeastLowest);
    }

    float lookUpGain (float env) noexcept
    {
        const float pos = env * (float) (tableSize - 1);

        // Extrapolating the last segment would drive the gain to 0 on hot input and bend the
        // transfer curve back down, so the curve stays at its last value from the table's end on.
        // The interpolation below reaches exactly that value at pos = 2047.
        if (pos >= (float) (tableSize - 1))
            return gainAt ((size_t) (tableSize - 1));

        const int idx = std::clamp (juce::roundToInt (pos - 0.5f), 0, tableSize - 2);
        const float frac = pos - (float) idx;
        return (1.0f - frac) * gainAt ((size_t) idx) + frac * gainAt ((size_t) idx + 1);
    }

    void applyRampTargets() noexcept
    {
        attackCoef.setTargetValue (settings.attackTarget);
        releaseCoef.setTargetValue (settings.releaseTarget);
        holdLength.setTargetValue (settings.holdTarget);
        makeupGain.setTargetValue (settings.makeupTarget);
    }

    void resetRamps (int rampLength) noexcept
    {
        attackCoef.reset (rampLength);
        releaseCoef.reset (rampLength);
        holdLength.reset (rampLength);
        makeupGain.reset (rampLength);
    }

    Settings settings;

    juce::SmoothedValue<float> attackCoef;
    juce::SmoothedValue<float> releaseCoef;
    juce::SmoothedValue<float> holdLength;
    juce::SmoothedValue<float> makeupGain;

    std::array<TableEntry, tableSize> gainTable {};
    std::uint32_t generation = 1;

    std::array<float, 2> envelope {};
    std::array<float, 2> holdCount {};
    std::array<float, 2> meterGain {};
};
