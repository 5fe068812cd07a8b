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

    // Level in decibels + 60 of each grid amplitude, the same for every unit, type and rate: see
    // the table after the class.
    static const std::array<float, tableSize>& decibelTable() noexcept;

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
    // processSample (0, left) and processSample (1, right) on each frame in turn, bit for bit, with
    // both channels in one register and the signal's choices (attack or release, hold or not) made
    // by masks rather than branches, which noisy input would keep mispredicting.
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
        const Pair meterDecay = Pair::both (settings.meterDecay), meterFloor = Pair::both (0.001f);
        Pair meter = Pair::of (meterGain[0], meterGain[1]);

        for (int i = 0; i < m; ++i)
        {
            // Each channel's two neighbouring entries in one load; their generations come along
            // in lanes 1 and 3 and are left out.
            const __m128 l = _mm_loadu_ps (&gainTable[(size_t) indices[2 * i]].gain);
            const __m128 r = _mm_loadu_ps (&gainTable[(size_t) indices[2 * i + 1]].gain);
            const Pair below { _mm_unpacklo_ps (l, r) }, above { _mm_unpackhi_ps (l, r) };
            const Pair frac = Pair::load (fractions + 2 * i);
            const auto beyond = Pair::load (envelopes + 2 * i) * lastIndex >= lastIndex;

            // std::clamp (g, 0, 1) is std::min (std::max (g, 0), 1).
            const Pair g = min (max (select (beyond, lastGain, (one - frac) * below + frac * above), zero), one);

            // DspUnitHelpers::followPeak on both channels.
            meter = select (g >= meter, g, meter * meterDecay);
            meter = select (meter < meterFloor, zero, meter);
            meter = min (meter, one);

            (Pair::load (scaled + 2 * i) * g * Pair::load (makeups + 2 * i) * amountGain * outputGain - tiny).store (frames + 2 * i);
        }

        DspUnitHelpers::skipValues (attackCoef, attacksUsed);
        DspUnitHelpers::skipValues (releaseCoef, releasesUsed);
        envelope = { env.left(), env.right() };
        holdCount = { count.left(), count.right() };
        meterGain = { meter.left(), meter.right() };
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

// 20 log10f (x) + 60 in single precision for the grid amplitudes x_i = 10^-4.8 + i (1 - 10^-4.8) / 2048,
// accumulated in single precision from powf (10, -4.8) by repeated addition of the step, as the
// curve was tuned: the values x86-64 glibc gives. Written out because maths libraries round
// log10f's last bit differently (i386 glibc in 54 of these 2048 entries), and the 32-bit and
// 64-bit builds must give the same audio.
namespace CompressorLevels
{
    inline constexpr std::array<float, CompressorUnit::tableSize> decibels {
        -36.0f, -5.94927979f, -0.0662994385f, 3.40916061f, 5.88466263f, 7.80886841f, 9.38314819f, 10.7154083f,
        11.8702316f, 12.8893852f, 13.8014145f, 14.626709f, 15.3803482f, 16.0737915f, 16.7159348f, 17.3138618f,
        17.8732643f, 18.3988113f, 18.8943634f, 19.3631592f, 19.8079491f, 20.2310638f, 20.6345215f, 21.0200729f,
        21.3892288f, 21.7433357f, 22.0835686f, 22.4109764f, 22.7264862f, 23.030941f, 23.3250847f, 23.6095886f,
        23.8850708f, 24.1520844f, 24.4111328f, 24.6626778f, 24.9071426f, 25.1449165f, 25.3763542f, 25.6017838f,
        25.8215103f, 26.0358162f, 26.2449608f, 26.4491882f, 26.6487236f, 26.8437805f, 27.0345497f, 27.2212181f,
        27.4039612f, 27.5829391f, 27.7583008f, 27.9301987f, 28.098753f, 28.2641029f, 28.4263611f, 28.5856457f,
        28.7420616f, 28.89571f, 29.0466862f, 29.1950836f, 29.3409901f, 29.4844837f, 29.6256466f, 29.7645531f,
        29.9012718f, 30.0358696f, 30.168417f, 30.2989693f, 30.4275894f, 30.5543327f, 30.6792545f, 30.8024044f,
        30.9238319f, 31.0435867f, 31.1617107f, 31.2782497f, 31.3932457f, 31.5067444f, 31.6187744f, 31.7293758f,
        31.8385906f, 31.9464474f, 32.0529823f, 32.158226f, 32.262207f, 32.3649597f, 32.4665146f, 32.5668945f,
        32.6661224f, 32.7642365f, 32.8612518f, 32.9571915f, 33.0520859f, 33.1459579f, 33.2388229f, 33.3307076f,
        33.4216309f, 33.5116081f, 33.6006622f, 33.6888199f, 33.7760849f, 33.8624878f, 33.9480362f, 34.0327454f,
        34.1166458f, 34.1997375f, 34.2820435f, 34.3635788f, 34.4443512f, 34.5243835f, 34.6036835f, 34.6822662f,
        34.7601471f, 34.8373337f, 34.9138374f, 34.9896774f, 35.0648575f, 35.1393929f, 35.213295f, 35.2865753f,
        35.3592415f, 35.4313049f, 35.5027771f, 35.5736618f, 35.6439743f, 35.7137222f, 35.782917f, 35.8515625f,
        35.9196701f, 35.9872437f, 36.0543022f, 36.120842f, 36.186882f, 36.2524185f, 36.3174667f, 36.3820305f,
        36.4461174f, 36.5097351f, 36.5728912f, 36.6355896f, 36.6978416f, 36.7596474f, 36.821022f, 36.881958f,
        36.9424744f, 37.0025711f, 37.0622559f, 37.1215324f, 37.1804047f, 37.238884f, 37.2969742f, 37.3546753f,
        37.4119949f, 37.4689407f, 37.5255127f, 37.5817184f, 37.6375656f, 37.693058f, 37.7481918f, 37.8029823f,
        37.8574295f, 37.9115372f, 37.9653091f, 38.0187492f, 38.0718613f, 38.1246567f, 38.1771278f, 38.2292862f,
        38.2811317f, 38.3326721f, 38.3839035f, 38.4348373f, 38.4854736f, 38.53582f, 38.5858727f, 38.6356392f,
        38.6851196f, 38.7343254f, 38.7832527f, 38.8319016f, 38.8802834f, 38.9283981f, 38.9762459f, 39.0238266f,
        39.0711594f, 39.1182251f, 39.1650391f, 39.2116089f, 39.2579269f, 39.3039932f, 39.349823f, 39.3954086f,
        39.4407616f, 39.4858742f, 39.5307541f, 39.5754051f, 39.6198273f, 39.6640244f, 39.7079926f, 39.7517471f,
        39.7952766f, 39.8385925f, 39.881691f, 39.9245758f, 39.9672546f, 40.0097198f, 40.0519791f, 40.0940361f,
        40.1358871f, 40.1775436f, 40.2189941f, 40.2602539f, 40.3013153f, 40.3421822f, 40.3828583f, 40.4233475f,
        40.4636459f, 40.5037613f, 40.5436935f, 40.5834351f, 40.6230011f, 40.6623878f, 40.7015991f, 40.7406311f,
        40.7794876f, 40.8181725f, 40.8566818f, 40.8950272f, 40.9332008f, 40.9712067f, 41.0090485f, 41.04673f,
        41.0842438f, 41.1215973f, 41.1587906f, 41.1958237f, 41.2327042f, 41.2694244f, 41.3059921f, 41.3424072f,
        41.3786697f, 41.4147797f, 41.4507408f, 41.4865532f, 41.5222168f, 41.5577393f, 41.5931168f, 41.6283493f,
        41.6634369f, 41.6983871f, 41.7331963f, 41.767868f, 41.8023987f, 41.836792f, 41.8710518f, 41.9051743f,
        41.939167f, 41.9730263f, 42.006752f, 42.0403519f, 42.0738182f, 42.1071548f, 42.1403656f, 42.1734505f,
        42.2064095f, 42.2392426f, 42.2719574f, 42.3045425f, 42.3370094f, 42.3693542f, 42.4015808f, 42.4336853f,
        42.4656754f, 42.4975433f, 42.5292969f, 42.560936f, 42.5924606f, 42.6238708f, 42.6551666f, 42.686348f,
        42.7174225f, 42.7483864f, 42.7792358f, 42.8099823f, 42.8406143f, 42.8711395f, 42.9015617f, 42.9318733f,
        42.9620819f, 42.9921875f, 43.0221863f, 43.0520782f, 43.081871f, 43.1115646f, 43.1411591f, 43.1706467f,
        43.2000351f, 43.2293282f, 43.258522f, 43.2876167f, 43.3166122f, 43.3455124f, 43.374321f, 43.4030304f,
        43.4316483f, 43.4601669f, 43.4885941f, 43.5169296f, 43.5451736f, 43.5733261f, 43.601387f, 43.6293564f,
        43.6572418f, 43.6850319f, 43.7127342f, 43.7403488f, 43.7678757f, 43.7953186f, 43.82267f, 43.8499374f,
        43.877121f, 43.9042206f, 43.9312363f, 43.9581642f, 43.9850082f, 44.0117722f, 44.038456f, 44.0650558f,
        44.0915756f, 44.1180115f, 44.144371f, 44.1706467f, 44.1968498f, 44.2229691f, 44.2490082f, 44.2749748f,
        44.3008614f, 44.3266678f, 44.3524017f, 44.3780594f, 44.4036407f, 44.4291496f, 44.4545822f, 44.4799385f,
        44.5052223f, 44.5304337f, 44.5555687f, 44.5806351f, 44.605629f, 44.6305466f, 44.6553993f, 44.6801758f,
        44.7048874f, 44.7295227f, 44.7540932f, 44.778595f, 44.8030243f, 44.8273849f, 44.8516769f, 44.8759041f,
        44.9000626f, 44.9241562f, 44.9481812f, 44.9721375f, 44.9960327f, 45.0198593f, 45.0436211f, 45.067318f,
        45.09095f, 45.1145172f, 45.1380234f, 45.1614647f, 45.184845f, 45.2081604f, 45.231411f, 45.2546005f,
        45.2777328f, 45.3008003f, 45.3238068f, 45.346756f, 45.3696365f, 45.3924637f, 45.4152298f, 45.4379349f,
        45.4605827f, 45.4831696f, 45.5056992f, 45.5281715f, 45.5505829f, 45.572937f, 45.5952377f, 45.6174774f,
        45.6396637f, 45.6617889f, 45.6838608f, 45.7058754f, 45.7278366f, 45.7497406f, 45.7715912f, 45.7933846f,
        45.8151245f, 45.8368111f, 45.8584442f, 45.8800201f, 45.9015427f, 45.9230156f, 45.9444351f, 45.9658012f,
        45.987114f, 46.0083733f, 46.029583f, 46.0507393f, 46.071846f, 46.0929031f, 46.1139069f, 46.1348572f,
        46.1557617f, 46.1766129f, 46.1974182f, 46.2181702f, 46.2388725f, 46.2595291f, 46.2801323f, 46.3006897f,
        46.3211975f, 46.3416595f, 46.3620682f, 46.382431f, 46.4027481f, 46.4230194f, 46.4432373f, 46.4634132f,
        46.4835434f, 46.503624f, 46.5236588f, 46.5436478f, 46.563591f, 46.5834885f, 46.6033401f, 46.6231461f,
        46.6429062f, 46.6626244f, 46.6822968f, 46.7019234f, 46.7215042f, 46.7410469f, 46.76054f, 46.7799911f,
        46.7994003f, 46.8187637f, 46.838089f, 46.8573685f, 46.8766022f, 46.8957977f, 46.9149475f, 46.9340591f,
        46.953125f, 46.9721527f, 46.9911346f, 47.0100784f, 47.0289803f, 47.0478401f, 47.066658f, 47.0854378f,
        47.1041756f, 47.1228752f, 47.1415329f, 47.1601486f, 47.1787262f, 47.1972656f, 47.2157669f, 47.2342224f,
        47.2526436f, 47.2710266f, 47.2893677f, 47.3076706f, 47.3259354f, 47.3441658f, 47.3623543f, 47.3805046f,
        47.3986206f, 47.4166946f, 47.4347305f, 47.4527321f, 47.4706955f, 47.4886208f, 47.5065117f, 47.5243607f,
        47.5421791f, 47.5599594f, 47.5777016f, 47.5954094f, 47.6130791f, 47.6307144f, 47.6483154f, 47.6658783f,
        47.6834068f, 47.7008972f, 47.7183571f, 47.7357788f, 47.7531662f, 47.7705193f, 47.787838f, 47.8051224f,
        47.8223724f, 47.8395882f, 47.8567696f, 47.8739166f, 47.8910294f, 47.9081116f, 47.9251595f, 47.9421692f,
        47.9591522f, 47.9760971f, 47.9930115f, 48.0098953f, 48.026741f, 48.04356f, 48.0603409f, 48.077095f,
        48.0938148f, 48.1105003f, 48.1271553f, 48.1437798f, 48.1603699f, 48.1769295f, 48.1934586f, 48.2099533f,
        48.2264214f, 48.2428551f, 48.2592583f, 48.275631f, 48.2919693f, 48.3082809f, 48.3245621f, 48.3408127f,
        48.3570328f, 48.3732224f, 48.3893814f, 48.4055099f, 48.421608f, 48.4376793f, 48.4537201f, 48.4697304f,
        48.4857101f, 48.5016632f, 48.5175858f, 48.5334778f, 48.5493393f, 48.5651779f, 48.5809822f, 48.5967598f,
        48.6125107f, 48.6282272f, 48.6439209f, 48.659584f, 48.6752205f, 48.6908264f, 48.7064056f, 48.721962f,
        48.737484f, 48.7529793f, 48.7684479f, 48.7838898f, 48.7993011f, 48.8146896f, 48.8300476f, 48.8453789f,
        48.8606834f, 48.8759613f, 48.8912125f, 48.9064407f, 48.9216385f, 48.9368057f, 48.9519501f, 48.9670715f,
        48.9821625f, 48.9972305f, 49.0122681f, 49.0272827f, 49.0422707f, 49.0572357f, 49.0721703f, 49.0870819f,
        49.1019669f, 49.1168251f, 49.1316605f, 49.1464691f, 49.1612549f, 49.1760101f, 49.1907463f, 49.2054558f,
        49.2201385f, 49.2347984f, 49.2494354f, 49.2640419f, 49.2786293f, 49.29319f, 49.307724f, 49.3222389f,
        49.3367271f, 49.3511887f, 49.3656311f, 49.3800468f, 49.3944397f, 49.4088058f, 49.4231491f, 49.4374695f,
        49.4517708f, 49.4660416f, 49.4802933f, 49.4945183f, 49.5087242f, 49.5229034f, 49.5370636f, 49.5511971f,
        49.5653076f, 49.5793953f, 49.5934639f, 49.6075058f, 49.6215248f, 49.6355247f, 49.649498f, 49.6634521f,
        49.6773834f, 49.6912918f, 49.7051773f, 49.7190399f, 49.7328796f, 49.7467003f, 49.760498f, 49.7742729f,
        49.7880287f, 49.8017578f, 49.8154678f, 49.8291588f, 49.8428268f, 49.856472f, 49.8700981f, 49.8836975f,
        49.8972816f, 49.9108429f, 49.9243813f, 49.9379005f, 49.9514008f, 49.9648743f, 49.9783325f, 49.9917641f,
        50.0051804f, 50.0185738f, 50.0319443f, 50.0452957f, 50.0586319f, 50.0719414f, 50.0852318f, 50.0985031f,
        50.1117516f, 50.1249847f, 50.1381912f, 50.1513824f, 50.1645508f, 50.1777039f, 50.190834f, 50.2039413f,
        50.2170334f, 50.2301025f, 50.2431564f, 50.2561874f, 50.2691994f, 50.2821922f, 50.295166f, 50.3081207f,
        50.3210526f, 50.3339691f, 50.3468666f, 50.3597412f, 50.3726006f, 50.3854408f, 50.398262f, 50.4110603f,
        50.4238434f, 50.4366074f, 50.4493523f, 50.4620781f, 50.4747849f, 50.4874763f, 50.500145f, 50.5127983f,
        50.5254326f, 50.5380478f, 50.5506439f, 50.563221f, 50.5757828f, 50.5883255f, 50.6008492f, 50.6133575f,
        50.6258469f, 50.6383133f, 50.6507683f, 50.6632004f, 50.675621f, 50.6880188f, 50.7004013f, 50.7127647f,
        50.7251091f, 50.7374382f, 50.7497482f, 50.762043f, 50.7743225f, 50.7865791f, 50.7988205f, 50.8110466f,
        50.8232536f, 50.8354454f, 50.8476181f, 50.8597717f, 50.8719139f, 50.884037f, 50.8961411f, 50.9082298f,
        50.9203033f, 50.9323578f, 50.9443932f, 50.9564171f, 50.9684219f, 50.9804077f, 50.992382f, 51.0043373f,
        51.0162735f, 51.0281982f, 51.0401039f, 51.0519943f, 51.0638695f, 51.0757256f, 51.0875702f, 51.0993958f,
        51.1112022f, 51.1229935f, 51.1347733f, 51.146534f, 51.1582794f, 51.1700058f, 51.1817207f, 51.1934204f,
        51.205101f, 51.2167664f, 51.2284203f, 51.2400551f, 51.2516747f, 51.2632751f, 51.2748642f, 51.286438f,
        51.2979965f, 51.3095398f, 51.3210678f, 51.3325806f, 51.3440742f, 51.3555565f, 51.3670235f, 51.3784752f,
        51.3899078f, 51.401329f, 51.412735f, 51.4241257f, 51.4355049f, 51.4468651f, 51.4582138f, 51.4695435f,
        51.4808578f, 51.4921608f, 51.5034485f, 51.5147209f, 51.5259781f, 51.5372238f, 51.5484543f, 51.5596695f,
        51.5708694f, 51.5820541f, 51.5932236f, 51.6043816f, 51.6155243f, 51.6266518f, 51.637764f, 51.6488647f,
        51.6599503f, 51.6710243f, 51.6820831f, 51.6931229f, 51.704155f, 51.7151718f, 51.7261696f, 51.7371597f,
        51.7481308f, 51.7590904f, 51.7700386f, 51.7809677f, 51.7918892f, 51.8027954f, 51.8136826f, 51.8245621f,
        51.8354263f, 51.8462753f, 51.8571129f, 51.8679352f, 51.878746f, 51.8895416f, 51.9003258f, 51.9110947f,
        51.9218521f, 51.9325943f, 51.9433212f, 51.9540405f, 51.9647446f, 51.9754333f, 51.9861107f, 51.9967728f,
        52.0074234f, 52.0180626f, 52.0286865f, 52.039299f, 52.0498962f, 52.0604858f, 52.0710564f, 52.0816154f,
        52.0921631f, 52.1026993f, 52.1132202f, 52.1237297f, 52.1342239f, 52.1447105f, 52.1551819f, 52.165638f,
        52.1760826f, 52.1865158f, 52.1969376f, 52.2073441f, 52.2177429f, 52.2281265f, 52.2384949f, 52.2488556f,
        52.259201f, 52.2695351f, 52.2798576f, 52.2901688f, 52.3004646f, 52.3107491f, 52.321022f, 52.3312836f,
        52.3415298f, 52.3517685f, 52.3619919f, 52.3722038f, 52.3824043f, 52.3925934f, 52.402771f, 52.4129333f,
        52.4230881f, 52.4332275f, 52.4433556f, 52.453476f, 52.4635773f, 52.4736748f, 52.483757f, 52.493824f,
        52.5038834f, 52.5139313f, 52.5239677f, 52.533989f, 52.5440025f, 52.5540047f, 52.5639915f, 52.5739708f,
        52.5839386f, 52.5938911f, 52.6038361f, 52.6137695f, 52.6236877f, 52.6335983f, 52.6434975f, 52.6533852f,
        52.6632614f, 52.6731224f, 52.6829758f, 52.6928177f, 52.702652f, 52.712471f, 52.7222786f, 52.7320786f,
        52.7418633f, 52.7516403f, 52.7614021f, 52.7711563f, 52.780899f, 52.7906342f, 52.800354f, 52.8100624f,
        52.8197632f, 52.8294525f, 52.8391266f, 52.8487968f, 52.8584518f, 52.8680954f, 52.8777313f, 52.8873558f,
        52.8969688f, 52.9065704f, 52.9161644f, 52.9257431f, 52.935318f, 52.9448776f, 52.9544258f, 52.9639664f,
        52.9734955f, 52.9830132f, 52.9925232f, 53.0020218f, 53.0115089f, 53.0209846f, 53.0304489f, 53.0399094f,
        53.0493546f, 53.0587883f, 53.0682144f, 53.0776291f, 53.0870361f, 53.0964317f, 53.1058159f, 53.1151886f,
        53.1245537f, 53.1339111f, 53.1432533f, 53.1525879f, 53.161911f, 53.1712265f, 53.1805305f, 53.189827f,
        53.1991119f, 53.2083855f, 53.2176514f, 53.2269058f, 53.2361488f, 53.2453842f, 53.2546082f, 53.2638245f,
        53.2730331f, 53.2822266f, 53.2914124f, 53.3005905f, 53.3097572f, 53.3189163f, 53.328064f, 53.3372002f,
        53.3463287f, 53.3554497f, 53.3645592f, 53.3736572f, 53.3827477f, 53.3918266f, 53.400898f, 53.4099617f,
        53.419014f, 53.4280548f, 53.437088f, 53.4461136f, 53.4551277f, 53.4641342f, 53.4731293f, 53.4821167f,
        53.4910927f, 53.500061f, 53.5090218f, 53.517971f, 53.5269127f, 53.5358429f, 53.5447655f, 53.5536804f,
        53.5625839f, 53.571476f, 53.5803604f, 53.589241f, 53.5981064f, 53.6069641f, 53.6158142f, 53.6246529f,
        53.6334839f, 53.6423073f, 53.651123f, 53.6599274f, 53.6687241f, 53.6775093f, 53.6862869f, 53.6950569f,
        53.7038155f, 53.7125664f, 53.7213097f, 53.7300453f, 53.7387695f, 53.7474861f, 53.7561913f, 53.7648926f,
        53.7735825f, 53.7822647f, 53.7909355f, 53.7995987f, 53.8082542f, 53.8169022f, 53.8255386f, 53.8341675f,
        53.8427887f, 53.8514023f, 53.8600082f, 53.8686028f, 53.8771896f, 53.8857689f, 53.8943367f, 53.9029007f,
        53.9114532f, 53.9199982f, 53.9285355f, 53.9370613f, 53.9455795f, 53.9540939f, 53.9625969f, 53.9710884f,
        53.9795761f, 53.9880524f, 53.9965248f, 54.0049858f, 54.0134392f, 54.0218849f, 54.0303192f, 54.0387497f,
        54.0471687f, 54.0555801f, 54.0639877f, 54.0723801f, 54.0807686f, 54.0891495f, 54.0975227f, 54.1058846f,
        54.1142426f, 54.1225891f, 54.130928f, 54.1392593f, 54.147583f, 54.155899f, 54.1642075f, 54.1725082f,
        54.1807976f, 54.1890831f, 54.1973572f, 54.2056274f, 54.2138863f, 54.2221375f, 54.2303848f, 54.2386208f,
        54.2468491f, 54.2550697f, 54.2632828f, 54.271492f, 54.279686f, 54.2878799f, 54.2960587f, 54.3042374f,
        54.3124008f, 54.3205605f, 54.3287125f, 54.3368568f, 54.3449936f, 54.3531227f, 54.3612442f, 54.3693581f,
        54.3774643f, 54.3855629f, 54.3936539f, 54.4017372f, 54.4098129f, 54.417881f, 54.4259415f, 54.4339981f,
        54.4420433f, 54.4500809f, 54.4581146f, 54.4661369f, 54.4741516f, 54.4821625f, 54.4901619f, 54.4981575f,
        54.5061455f, 54.514122f, 54.5220947f, 54.5300598f, 54.5380173f, 54.5459671f, 54.5539131f, 54.5618477f,
        54.5697784f, 54.5776978f, 54.5856133f, 54.5935173f, 54.6014175f, 54.6093102f, 54.6171951f, 54.6250763f,
        54.632946f, 54.6408081f, 54.6486664f, 54.656517f, 54.66436f, 54.6721954f, 54.6800232f, 54.6878433f,
        54.6956596f, 54.7034683f, 54.7112656f, 54.719059f, 54.7268448f, 54.7346268f, 54.7423973f, 54.750164f,
        54.7579231f, 54.7656746f, 54.7734184f, 54.7811546f, 54.788887f, 54.7966118f, 54.8043289f, 54.8120384f,
        54.8197441f, 54.8274384f, 54.8351288f, 54.8428116f, 54.8504868f, 54.8581581f, 54.8658218f, 54.8734779f,
        54.8811264f, 54.8887672f, 54.8964043f, 54.9040337f, 54.9116554f, 54.9192734f, 54.9268799f, 54.9344826f,
        54.9420776f, 54.9496689f, 54.9572525f, 54.9648285f, 54.9723969f, 54.9799576f, 54.9875145f, 54.9950638f,
        55.0026093f, 55.0101433f, 55.0176735f, 55.0251961f, 55.0327148f, 55.0402222f, 55.0477295f, 55.0552254f,
        55.0627136f, 55.0702019f, 55.0776787f, 55.0851517f, 55.0926132f, 55.1000748f, 55.1075249f, 55.1149712f,
        55.1224136f, 55.1298447f, 55.1372719f, 55.1446915f, 55.1521072f, 55.1595154f, 55.1669159f, 55.1743126f,
        55.1817017f, 55.1890831f, 55.1964607f, 55.2038307f, 55.2111931f, 55.2185516f, 55.2259026f, 55.2332458f,
        55.2405853f, 55.247921f, 55.2552452f, 55.2625656f, 55.2698822f, 55.2771912f, 55.2844925f, 55.2917862f,
        55.2990761f, 55.3063622f, 55.3136368f, 55.3209076f, 55.3281746f, 55.335434f, 55.3426895f, 55.3499336f,
        55.3571777f, 55.3644104f, 55.3716393f, 55.3788643f, 55.3860817f, 55.3932915f, 55.4004974f, 55.4076958f,
        55.4148903f, 55.4220772f, 55.4292564f, 55.4364319f, 55.4436035f, 55.4507675f, 55.4579239f, 55.4650726f,
        55.4722214f, 55.4793587f, 55.486496f, 55.4936218f, 55.5007439f, 55.5078621f, 55.5149727f, 55.5220795f,
        55.5291748f, 55.5362701f, 55.5433578f, 55.5504379f, 55.5575142f, 55.5645866f, 55.5716476f, 55.5787086f,
        55.585762f, 55.5928078f, 55.5998497f, 55.6068878f, 55.6139145f, 55.6209412f, 55.6279602f, 55.6349716f,
        55.6419792f, 55.648983f, 55.6559792f, 55.6629677f, 55.6699524f, 55.6769333f, 55.6839066f, 55.690876f,
        55.6978378f, 55.7047958f, 55.7117462f, 55.718689f, 55.7256317f, 55.7325668f, 55.7394943f, 55.746418f,
        55.7533379f, 55.7602501f, 55.7671585f, 55.7740593f, 55.7809563f, 55.7878456f, 55.7947311f, 55.801609f,
        55.8084869f, 55.8153534f, 55.822216f, 55.8290749f, 55.8359299f, 55.8427734f, 55.849617f, 55.8564529f,
        55.8632851f, 55.8701096f, 55.8769302f, 55.8837471f, 55.8905563f, 55.8973618f, 55.9041595f, 55.9109535f,
        55.9177399f, 55.9245224f, 55.9313011f, 55.938076f, 55.9448433f, 55.9516029f, 55.9583588f, 55.9651108f,
        55.971859f, 55.9785995f, 55.9853363f, 55.9920654f, 55.9987907f, 56.0055122f, 56.0122261f, 56.0189362f,
        56.0256386f, 56.032341f, 56.039032f, 56.045723f, 56.0524063f, 56.0590858f, 56.0657578f, 56.0724258f,
        56.0790901f, 56.0857506f, 56.0924034f, 56.0990524f, 56.1056938f, 56.1123314f, 56.1189651f, 56.1255913f,
        56.1322136f, 56.1388321f, 56.1454468f, 56.1520538f, 56.1586571f, 56.1652527f, 56.1718445f, 56.1784325f,
        56.1850166f, 56.1915932f, 56.1981659f, 56.2047348f, 56.2112961f, 56.2178535f, 56.2244072f, 56.230957f,
        56.2374992f, 56.2440376f, 56.2505684f, 56.2570992f, 56.2636223f, 56.2701378f, 56.2766533f, 56.2831612f,
        56.2896652f, 56.2961655f, 56.3026581f, 56.3091469f, 56.3156319f, 56.3221092f, 56.3285866f, 56.3350563f,
        56.3415222f, 56.3479805f, 56.354435f, 56.3608856f, 56.3673325f, 56.3737717f, 56.3802109f, 56.3866425f,
        56.3930664f, 56.3994904f, 56.4059067f, 56.4123192f, 56.4187279f, 56.4251289f, 56.43153f, 56.4379234f,
        56.444313f, 56.450695f, 56.457077f, 56.4634514f, 56.4698219f, 56.4761848f, 56.4825478f, 56.488903f,
        56.4952545f, 56.5016022f, 56.5079422f, 56.5142822f, 56.5206146f, 56.5269432f, 56.533268f, 56.5395851f,
        56.5459023f, 56.5522118f, 56.5585175f, 56.5648155f, 56.5711136f, 56.577404f, 56.5836906f, 56.5899734f,
        56.5962524f, 56.6025276f, 56.6087952f, 56.6150589f, 56.6213188f, 56.6275749f, 56.6338272f, 56.6400719f,
        56.6463165f, 56.6525536f, 56.6587868f, 56.6650162f, 56.6712379f, 56.6774597f, 56.6836739f, 56.6898842f,
        56.6960907f, 56.7022934f, 56.7084885f, 56.7146835f, 56.720871f, 56.7270546f, 56.7332344f, 56.7394104f,
        56.7455826f, 56.7517471f, 56.7579117f, 56.7640686f, 56.7702217f, 56.776371f, 56.7825165f, 56.7886581f,
        56.7947922f, 56.8009262f, 56.8070526f, 56.8131752f, 56.819294f, 56.8254089f, 56.8315201f, 56.8376236f,
        56.8437271f, 56.849823f, 56.8559189f, 56.8620071f, 56.8680916f, 56.8741722f, 56.880249f, 56.8863182f,
        56.8923874f, 56.8984489f, 56.9045105f, 56.9105644f, 56.9166145f, 56.9226608f, 56.9287033f, 56.934742f,
        56.9407768f, 56.946804f, 56.9528313f, 56.9588509f, 56.9648705f, 56.9708824f, 56.9768906f, 56.9828949f,
        56.9888954f, 56.9948921f, 57.000885f, 57.0068741f, 57.0128555f, 57.018837f, 57.0248146f, 57.0307846f,
        57.0367508f, 57.042717f, 57.0486755f, 57.0546303f, 57.0605812f, 57.0665283f, 57.0724716f, 57.0784111f,
        57.0843468f, 57.0902748f, 57.0962029f, 57.1021271f, 57.1080437f, 57.1139603f, 57.1198692f, 57.1257782f,
        57.1316795f, 57.1375771f, 57.1434708f, 57.1493645f, 57.1552505f, 57.1611328f, 57.1670113f, 57.1728859f,
        57.1787567f, 57.1846237f, 57.1904869f, 57.1963463f, 57.2022018f, 57.2080498f, 57.2138977f, 57.2197418f,
        57.2255821f, 57.2314148f, 57.2372475f, 57.2430763f, 57.2488976f, 57.2547188f, 57.2605324f, 57.266346f,
        57.2721519f, 57.2779579f, 57.2837563f, 57.2895546f, 57.2953453f, 57.301136f, 57.3069191f, 57.3127022f,
        57.3184776f, 57.3242493f, 57.3300209f, 57.3357849f, 57.3415489f, 57.3473053f, 57.3530579f, 57.3588104f,
        57.3645554f, 57.3703003f, 57.3760376f, 57.3817711f, 57.3875046f, 57.3932304f, 57.3989563f, 57.4046745f,
        57.4103928f, 57.4161034f, 57.421814f, 57.4275169f, 57.4332199f, 57.4389153f, 57.4446106f, 57.4502983f,
        57.455986f, 57.4616699f, 57.4673462f, 57.4730225f, 57.4786949f, 57.4843597f, 57.4900246f, 57.4956856f,
        57.5013428f, 57.5069962f, 57.5126457f, 57.5182915f, 57.5239334f, 57.5295715f, 57.5352058f, 57.5408363f,
        57.546463f, 57.5520859f, 57.5577087f, 57.563324f, 57.5689354f, 57.5745468f, 57.5801506f, 57.5857544f,
        57.5913506f, 57.5969467f, 57.6025391f, 57.6081238f, 57.6137085f, 57.6192894f, 57.6248665f, 57.6304398f,
        57.6360092f, 57.6415749f, 57.6471367f, 57.6526947f, 57.6582527f, 57.6638031f, 57.6693497f, 57.6748962f,
        57.6804352f, 57.6859741f, 57.6915092f, 57.6970406f, 57.7025681f, 57.7080917f, 57.7136116f, 57.7191277f,
        57.7246399f, 57.7301483f, 57.7356567f, 57.7411575f, 57.7466583f, 57.7521515f, 57.7576447f, 57.763134f,
        57.7686195f, 57.7741013f, 57.7795792f, 57.7850533f, 57.7905235f, 57.7959938f, 57.8014565f, 57.8069191f,
        57.8123741f, 57.8178291f, 57.8232803f, 57.8287277f, 57.8341713f, 57.8396111f, 57.8450508f, 57.8504829f,
        57.8559113f, 57.8613396f, 57.8667641f, 57.8721848f, 57.8776016f, 57.8830147f, 57.8884239f, 57.8938293f,
        57.8992348f, 57.9046326f, 57.9100304f, 57.9154243f, 57.9208145f, 57.9262009f, 57.9315834f, 57.9369621f,
        57.9423409f, 57.9477119f, 57.953083f, 57.9584503f, 57.9638138f, 57.9691734f, 57.9745293f, 57.9798813f,
        57.9852333f, 57.9905777f, 57.9959221f, 58.0012627f, 58.0065994f, 58.0119324f, 58.0172653f, 58.0225906f,
        58.027916f, 58.0332336f, 58.0385513f, 58.0438652f, 58.0491753f, 58.0544853f, 58.0597878f, 58.0650902f,
        58.0703888f, 58.0756836f, 58.0809746f, 58.0862617f, 58.0915451f, 58.0968285f, 58.102108f, 58.1073837f,
        58.1126556f, 58.1179237f, 58.123188f, 58.1284523f, 58.133709f, 58.1389656f, 58.1442184f, 58.1494713f,
        58.1547165f, 58.1599579f, 58.1651993f, 58.1704369f, 58.1756706f, 58.1809006f, 58.1861305f, 58.1913528f,
        58.1965752f, 58.2017937f, 58.2070084f, 58.2122192f, 58.2174301f, 58.2226372f, 58.2278366f, 58.233036f,
        58.2382355f, 58.2434273f, 58.2486191f, 58.2538033f, 58.2589874f, 58.2641678f, 58.2693481f, 58.2745209f,
        58.2796936f, 58.2848625f, 58.2900276f, 58.2951889f, 58.3003502f, 58.3055077f, 58.3106575f, 58.3158112f,
        58.3209572f, 58.3260994f, 58.3312416f, 58.33638f, 58.3415146f, 58.3466454f, 58.3517761f, 58.3569031f,
        58.3620224f, 58.3671455f, 58.372261f, 58.3773727f, 58.3824844f, 58.3875923f, 58.3926964f, 58.3978004f,
        58.4028969f, 58.4079933f, 58.4130859f, 58.4181786f, 58.4232635f, 58.4283485f, 58.4334297f, 58.4385071f,
        58.4435806f, 58.4486542f, 58.4537239f, 58.4587898f, 58.4638519f, 58.4689102f, 58.4739685f, 58.479023f,
        58.4840736f, 58.4891243f, 58.4941673f, 58.4992104f, 58.5042496f, 58.5092888f, 58.5143204f, 58.519352f,
        58.5243797f, 58.5294037f, 58.5344276f, 58.5394478f, 58.5444641f, 58.5494766f, 58.5544853f, 58.559494f,
        58.5644989f, 58.5695f, 58.574501f, 58.5794945f, 58.5844879f, 58.5894814f, 58.5944672f, 58.599453f,
        58.604435f, 58.6094131f, 58.6143875f, 58.6193619f, 58.6243324f, 58.6292992f, 58.6342659f, 58.639225f,
        58.6441841f, 58.6491432f, 58.6540947f, 58.6590462f, 58.6639938f, 58.6689377f, 58.6738815f, 58.6788216f,
        58.6837578f, 58.6886902f, 58.6936226f, 58.6985512f, 58.703476f, 58.7083969f, 58.7133179f, 58.718235f,
        58.7231483f, 58.7280579f, 58.7329674f, 58.7378731f, 58.7427788f, 58.7476768f, 58.7525749f, 58.7574692f,
        58.7623634f, 58.7672501f, 58.7721367f, 58.7770195f, 58.7819023f, 58.7867813f, 58.7916565f, 58.7965279f,
        58.8013992f, 58.8062668f, 58.8111305f, 58.8159943f, 58.8208504f, 58.8257103f, 58.8305626f, 58.8354149f,
        58.8402634f, 58.845108f, 58.8499489f, 58.8547897f, 58.8596268f, 58.8644638f, 58.8692932f, 58.8741226f,
        58.878952f, 58.8837738f, 58.8885956f, 58.8934174f, 58.8982315f, 58.9030457f, 58.907856f, 58.9126625f,
        58.917469f, 58.9222717f, 58.9270706f, 58.9318695f, 58.9366646f, 58.9414558f, 58.9462471f, 58.9510345f,
        58.9558182f, 58.960598f, 58.9653778f, 58.9701538f, 58.974926f, 58.9796982f, 58.9844666f, 58.9892349f,
        58.9939957f, 58.9987564f, 59.0035133f, 59.0082703f, 59.0130234f, 59.0177727f, 59.022522f, 59.0272675f,
        59.0320091f, 59.036747f, 59.0414848f, 59.0462189f, 59.0509529f, 59.0556831f, 59.0604095f, 59.0651321f,
        59.0698547f, 59.0745735f, 59.0792923f, 59.0840073f, 59.0887184f, 59.0934258f, 59.0981331f, 59.1028366f,
        59.1075363f, 59.112236f, 59.1169319f, 59.1216278f, 59.1263199f, 59.1310081f, 59.1356926f, 59.140377f,
        59.1450577f, 59.1497345f, 59.1544113f, 59.1590843f, 59.1637573f, 59.1684265f, 59.1730919f, 59.1777534f,
        59.182415f, 59.1870728f, 59.1917305f, 59.1963844f, 59.2010345f, 59.2056847f, 59.210331f, 59.2149734f,
        59.2196159f, 59.2242508f, 59.2288895f, 59.2335243f, 59.2381554f, 59.2427826f, 59.2474098f, 59.2520332f,
        59.2566528f, 59.2612724f, 59.2658882f, 59.270504f, 59.275116f, 59.2797241f, 59.2843285f, 59.2889328f,
        59.2935371f, 59.2981339f, 59.3027306f, 59.3073273f, 59.3119202f, 59.3165092f, 59.3210945f, 59.3256798f,
        59.3302612f, 59.3348427f, 59.3394203f, 59.3439941f, 59.348568f, 59.353138f, 59.3577042f, 59.3622704f,
        59.3668327f, 59.3713951f, 59.3759537f, 59.3805084f, 59.3850632f, 59.3896141f, 59.3941612f, 59.3987083f,
        59.4032516f, 59.407795f, 59.4123344f, 59.4168701f, 59.4214058f, 59.4259377f, 59.4304657f, 59.4349937f,
        59.439518f, 59.4440422f, 59.4485626f, 59.4530792f, 59.4575958f, 59.4621086f, 59.4666214f, 59.4711304f,
        59.4756355f, 59.4801407f, 59.484642f, 59.4891396f, 59.4936371f, 59.4981308f, 59.5026245f, 59.5071144f,
        59.5116005f, 59.5160866f, 59.5205688f, 59.5250511f, 59.5295296f, 59.5340042f, 59.5384789f, 59.5429497f,
        59.5474205f, 59.5518875f, 59.5563507f, 59.5608139f, 59.5652733f, 59.5697289f, 59.5741844f, 59.57864f,
        59.5830879f, 59.5875397f, 59.5919838f, 59.5964279f, 59.6008682f, 59.6053085f, 59.609745f, 59.6141815f,
        59.6186142f, 59.6230431f, 59.6274719f, 59.631897f, 59.636322f, 59.6407433f, 59.6451645f, 59.6495781f,
        59.6539955f, 59.6584053f, 59.6628151f, 59.6672249f, 59.6716309f, 59.676033f, 59.6804352f, 59.6848335f,
        59.6892319f, 59.6936264f, 59.6980171f, 59.7024078f, 59.7067947f, 59.7111816f, 59.7155647f, 59.7199478f,
        59.7243233f, 59.7287025f, 59.733078f, 59.7374496f, 59.7418175f, 59.7461891f, 59.7505531f, 59.7549171f,
        59.7592773f, 59.7636375f, 59.7679939f, 59.7723503f, 59.7767029f, 59.7810516f, 59.7854004f, 59.7897453f,
        59.7940903f, 59.7984314f, 59.8027725f, 59.8071098f, 59.8114471f, 59.8157768f, 59.8201103f, 59.82444f,
        59.8287659f, 59.8330879f, 59.83741f, 59.841732f, 59.8460503f, 59.8503647f, 59.8546791f, 59.8589897f,
        59.8633003f, 59.8676071f, 59.8719139f, 59.8762169f, 59.8805161f, 59.8848152f, 59.8891144f, 59.8934059f,
        59.8977013f, 59.901989f, 59.9062805f, 59.9105644f, 59.9148483f, 59.9191322f, 59.9234123f, 59.9276886f,
        59.9319649f, 59.9362373f, 59.9405098f, 59.9447784f, 59.9490433f, 59.9533119f, 59.9575729f, 59.961834f,
        59.9660912f, 59.9703484f, 59.9746056f, 59.9788551f, 59.9831085f, 59.9873543f, 59.9916f, 59.9958458f
    };
}

inline const std::array<float, CompressorUnit::tableSize>& CompressorUnit::decibelTable() noexcept
{
    return CompressorLevels::decibels;
}
