#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "DspUnitHelpers.h"

// Single-channel second-order filter (Audio EQ Cookbook responses, direct form I) whose frequency,
// Q and gain glide over 10 ms instead of stepping the coefficients.
//
// The frequency is an angular frequency: the angle per sample is frequency / sampleRate, without a
// factor of 2 pi. Stored presets and the mappings that feed this unit rely on that convention.
//
// Types: 0 peaking, 1 high shelf, 2 low shelf, 3 low pass, 4 high pass, 5 band pass (peak gain Q),
// 6 notch, 7 all pass. Any other type silences the unit. For the shelves, q is the slope S.
//
// Settings (what the parameter listener decides) are kept apart from the running state (ramps and
// history), so a finished Settings can be built on another thread and taken whole with
// applySettings. The unit itself is single-threaded.
class BiquadUnit
{
public:
    struct Settings
    {
        int type = 0;
        float frequency = 250.0f;
        float q = 2.0f;
        float gainDb = -10.0f;
        float sampleRate = 44100.0f;

        // Ramp targets derived from the fields above by updateTargets.
        float omegaTarget = 0.0f;   // 2 x frequency / sampleRate
        float qTarget = 0.0f;       // q, or the shelf slope term P for types 1 and 2
        float gainTarget = 0.0f;    // A = 10^(gainDb / 40)

        Settings() noexcept { updateTargets(); }

        void setType (int newType) noexcept
        {
            type = newType;
            updateTargets();
        }

        void setParams (float newFrequency, float newQ, float newGainDb) noexcept
        {
            frequency = newFrequency;
            q = newQ;
            gainDb = newGainDb;
            updateTargets();
        }

        // A rate of 0 or less (or NaN) would divide by zero; it is ignored.
        bool setSampleRate (float newSampleRate) noexcept
        {
            if (! (newSampleRate > 0.0f))
                return false;

            sampleRate = newSampleRate;
            updateTargets();
            return true;
        }

        // Types 3 to 7 leave the gain target alone and unknown types leave every target alone, so
        // the result depends on the previous targets as well as on the fields.
        void updateTargets() noexcept
        {
            switch (type)
            {
                case 0:
                    omegaTarget = 2.0f * frequency / sampleRate;
                    qTarget = q;
                    gainTarget = std::pow (10.0f, gainDb / 40.0f);
                    break;

                case 1:
                case 2:
                {
                    const float a = std::pow (10.0f, gainDb / 40.0f);
                    // sin (theta) x P equals the cookbook's 2 sqrt (A) alpha for shelf slope q.
                    const float p = std::pow ((a * a + 1.0f) / q - (a - 1.0f) * (a - 1.0f), 0.5f);
                    omegaTarget = 2.0f * frequency / sampleRate;
                    qTarget = p;
                    gainTarget = a;
                    break;
                }

                case 3: case 4: case 5: case 6: case 7:
                    omegaTarget = 2.0f * frequency / sampleRate;
                    qTarget = q;
                    break;

                default:
                    break;
            }
        }
    };

    BiquadUnit() noexcept
        : omegaRamp (settings.omegaTarget),
          qRamp (settings.qTarget),
          gainRamp (settings.gainTarget)
    {
        resetRamps (DspUnitHelpers::rampLengthFor (settings.sampleRate));
    }

    void setType (int newType) noexcept
    {
        settings.setType (newType);
        applyRampTargets();
    }

    void setParams (float newFrequency, float newQ, float newGainDb) noexcept
    {
        settings.setParams (newFrequency, newQ, newGainDb);
        applyRampTargets();
    }

    // Takes the new rate at once: the ramps jump to their new targets. The history is kept.
    void prepare (float newSampleRate) noexcept
    {
        if (! settings.setSampleRate (newSampleRate))
            return;

        applyRampTargets();
        resetRamps (DspUnitHelpers::rampLengthFor (newSampleRate));
    }

    void updateTargets() noexcept
    {
        settings.updateTargets();
        applyRampTargets();
    }

    // Takes a finished set whole; the ramps glide to its targets. The set carries the sample rate
    // its targets were computed for, which should be the rate given to prepare.
    void applySettings (const Settings& newSettings) noexcept
    {
        settings = newSettings;
        applyRampTargets();
    }

    const Settings& getSettings() const noexcept                         { return settings; }
    const juce::SmoothedValue<float>& getOmegaRamp() const noexcept      { return omegaRamp; }
    const juce::SmoothedValue<float>& getQRamp() const noexcept          { return qRamp; }
    const juce::SmoothedValue<float>& getGainRamp() const noexcept       { return gainRamp; }

    float processSample (float input) noexcept
    {
        // The ramps advance on every call, whatever the type.
        const float w = omegaRamp.getNextValue();
        const float a = gainRamp.getNextValue();
        const float p = qRamp.getNextValue();
        const int t = settings.type;

        if (t < 0 || t > 7)
            return 0.0f;

        // While no ramp moves the coefficients would come out the same, bit for bit, so the sine,
        // cosine and divisions are only redone when the type or a ramped value changes.
        if (t != cachedType
             || DspUnitHelpers::bitsOf (w) != cachedOmegaBits
             || DspUnitHelpers::bitsOf (a) != cachedGainBits
             || DspUnitHelpers::bitsOf (p) != cachedQBits)
        {
            const auto trig = sinCosFor (w);
            coefficients = coefficientsFor (t, trig.s, trig.c, a, p);
            cachedType = t;
            cachedOmegaBits = DspUnitHelpers::bitsOf (w);
            cachedGainBits = DspUnitHelpers::bitsOf (a);
            cachedQBits = DspUnitHelpers::bitsOf (p);
        }

        const auto& k = coefficients;
        const float y = k.b0 * input + k.b1 * x1 + k.b2 * x2 - k.a1 * y1 - k.a2 * y2;

        x2 = x1;
        x1 = input;
        y2 = y1;
        y1 = y;
        return y;
    }

    // Both channels of one stage over a stretch of stereo frames (left and right side by side, see
    // DspUnitHelpers::Pair): the same as left.processSample and right.processSample on each frame
    // in turn, bit for bit.
    static void processPair (BiquadUnit& left, BiquadUnit& right, float* frames, int numFrames) noexcept
    {
        processStages (std::array<Stage, 1> { Stage { &left, &right } }, frames, numFrames);
    }

    // Stages in series, each a left and a right unit: the same as processPair on each stage in
    // turn, bit for bit.
    template <size_t numStages>
    static void processCascade (const std::array<std::array<BiquadUnit, 2>*, numStages>& units,
                                float* frames, int numFrames) noexcept
    {
        std::array<Stage, numStages> stages;

        for (size_t s = 0; s < numStages; ++s)
            stages[s] = { &(*units[s])[0], &(*units[s])[1] };

        processStages (stages, frames, numFrames);
    }

    // One non-finite sample would otherwise stay in the history for the life of the unit. Cheap
    // enough to call once per block; returns whether the history had to be cleared.
    bool clearNonFiniteState() noexcept
    {
        using DspUnitHelpers::isFinite;

        if (isFinite (x1) && isFinite (x2) && isFinite (y1) && isFinite (y2))
            return false;

        x1 = x2 = y1 = y2 = 0.0f;
        return true;
    }

private:
    struct Coefficients
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    struct SinCos
    {
        float s, c;
    };

    using Pair = DspUnitHelpers::Pair;

    // A stage of the chain: its left and right units.
    struct Stage
    {
        BiquadUnit* left = nullptr;
        BiquadUnit* right = nullptr;

        // processSample would neither move a ramp nor recompute the coefficients.
        bool isSteady() const noexcept        { return left->isSteady() && right->isSteady(); }
        bool filters() const noexcept         { return left->filters() && right->filters(); }
    };

    // One stage's coefficients and history on both channels.
    struct PairCoefficients
    {
        Pair b0, b1, b2, a1, a2;

        static PairCoefficients of (const Coefficients& l, const Coefficients& r) noexcept
        {
            return { Pair::of (l.b0, r.b0), Pair::of (l.b1, r.b1), Pair::of (l.b2, r.b2),
                     Pair::of (l.a1, r.a1), Pair::of (l.a2, r.a2) };
        }
    };

    struct PairHistory
    {
        Pair x1, x2, y1, y2;

        static PairHistory of (const BiquadUnit& l, const BiquadUnit& r) noexcept
        {
            return { Pair::of (l.x1, r.x1), Pair::of (l.x2, r.x2), Pair::of (l.y1, r.y1), Pair::of (l.y2, r.y2) };
        }

        void storeInto (BiquadUnit& l, BiquadUnit& r) const noexcept
        {
            l.x1 = x1.left();  l.x2 = x2.left();  l.y1 = y1.left();  l.y2 = y2.left();
            r.x1 = x1.right(); r.x2 = x2.right(); r.y1 = y1.right(); r.y2 = y2.right();
        }

        // The difference equation of processSample, term for term.
        Pair filter (const PairCoefficients& k, Pair x) noexcept
        {
            const Pair y = k.b0 * x + k.b1 * x1 + k.b2 * x2 - k.a1 * y1 - k.a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };

    // A gliding stretch is taken in runs of this many samples at most.
    static constexpr int runLength = 64;

    struct RampRun
    {
        alignas (16) float w[runLength];
        alignas (16) float a[runLength];
        alignas (16) float p[runLength];
    };

    struct CoefficientRun
    {
        alignas (16) float b0[runLength];
        alignas (16) float b1[runLength];
        alignas (16) float b2[runLength];
        alignas (16) float a1[runLength];
        alignas (16) float a2[runLength];

        Coefficients at (int j) const noexcept    { return { b0[j], b1[j], b2[j], a1[j], a2[j] }; }
    };

    // A run's coefficients for both channels, left and right side by side as in the frames.
    struct PairCoefficientRun
    {
        alignas (16) float b0[2 * runLength];
        alignas (16) float b1[2 * runLength];
        alignas (16) float b2[2 * runLength];
        alignas (16) float a1[2 * runLength];
        alignas (16) float a2[2 * runLength];

        // The stage's next m frames: a steady stage keeps its coefficients (and its ramps, which
        // stand still), a gliding one works them out per frame.
        void takeRun (const Stage& stage, int m) noexcept
        {
            if (stage.isSteady())
            {
                const auto k = PairCoefficients::of (stage.left->coefficients, stage.right->coefficients);

                for (int j = 0; j < m; ++j)
                {
                    k.b0.store (b0 + 2 * j);
                    k.b1.store (b1 + 2 * j);
                    k.b2.store (b2 + 2 * j);
                    k.a1.store (a1 + 2 * j);
                    k.a2.store (a2 + 2 * j);
                }

                return;
            }

            CoefficientRun kl, kr;
            const auto& right = computeRun (*stage.left, *stage.right, kl, kr, m);
            zip (kl.b0, right.b0, b0, m);
            zip (kl.b1, right.b1, b1, m);
            zip (kl.b2, right.b2, b2, m);
            zip (kl.a1, right.a1, a1, m);
            zip (kl.a2, right.a2, a2, m);
        }

        static void zip (const float* l, const float* r, float* pairs, int m) noexcept
        {
            int j = 0;

            for (; j + 4 <= m; j += 4)
            {
                const __m128 fromL = _mm_load_ps (l + j), fromR = _mm_load_ps (r + j);
                _mm_store_ps (pairs + 2 * j, _mm_unpacklo_ps (fromL, fromR));
                _mm_store_ps (pairs + 2 * j + 4, _mm_unpackhi_ps (fromL, fromR));
            }

            for (; j < m; ++j)
            {
                pairs[2 * j] = l[j];
                pairs[2 * j + 1] = r[j];
            }
        }

        PairCoefficients at (int j) const noexcept
        {
            return { Pair::load (b0 + 2 * j), Pair::load (b1 + 2 * j), Pair::load (b2 + 2 * j),
                     Pair::load (a1 + 2 * j), Pair::load (a2 + 2 * j) };
        }
    };

    void applyRampTargets() noexcept
    {
        omegaRamp.setTargetValue (settings.omegaTarget);
        qRamp.setTargetValue (settings.qTarget);
        gainRamp.setTargetValue (settings.gainTarget);
    }

    void resetRamps (int rampLength) noexcept
    {
        omegaRamp.reset (rampLength);
        qRamp.reset (rampLength);
        gainRamp.reset (rampLength);
    }

    // processSample would neither move a ramp nor recompute the coefficients.
    bool isSteady() const noexcept
    {
        const int t = settings.type;

        return t >= 0 && t <= 7 && t == cachedType
            && ! omegaRamp.isSmoothing() && ! qRamp.isSmoothing() && ! gainRamp.isSmoothing()
            && DspUnitHelpers::bitsOf (omegaRamp.getTargetValue()) == cachedOmegaBits
            && DspUnitHelpers::bitsOf (gainRamp.getTargetValue()) == cachedGainBits
            && DspUnitHelpers::bitsOf (qRamp.getTargetValue()) == cachedQBits;
    }

    // A glide of the gain or Q alone keeps the angle, and the sine and cosine with it.
    SinCos sinCosFor (float w) noexcept
    {
        if (! hasCachedSinCos || DspUnitHelpers::bitsOf (w) != cachedSinCosOmegaBits)
        {
            const float theta = w * 0.5f;
            cachedSinCos = { std::sin (theta), std::cos (theta) };
            cachedSinCosOmegaBits = DspUnitHelpers::bitsOf (w);
            hasCachedSinCos = true;
        }

        return cachedSinCos;
    }

    // Every stage's recursion waits for its own previous output, so the stages of a cascade run
    // in one pass, each a frame behind the stage before it, and their recursions overlap. While
    // all of them hold their coefficients, the rest of the stretch goes in that one pass; while a
    // ramp moves, the stretch goes in runs whose coefficients are worked out for every frame
    // first, ahead of the recursions that need them.
    template <size_t numStages>
    static void processStages (const std::array<Stage, numStages>& stages, float* frames, int numFrames) noexcept
    {
        auto allSteady = [&stages]
        {
            return std::all_of (stages.begin(), stages.end(), [] (const Stage& s) { return s.isSteady(); });
        };

        int start = 0;

        for (; start < numFrames && ! allSteady(); start += runLength)
            processRun (stages, frames + 2 * start, std::min (runLength, numFrames - start));

        if (start >= numFrames)
            return;

        std::array<PairCoefficients, numStages> k;

        for (size_t s = 0; s < numStages; ++s)
            k[s] = PairCoefficients::of (stages[s].left->coefficients, stages[s].right->coefficients);

        filterInPipeline (stages, frames + 2 * start, numFrames - start, [&k] (size_t s, int) { return k[s]; });
    }

    template <size_t numStages>
    static void processRun (const std::array<Stage, numStages>& stages, float* frames, int m) noexcept
    {
        if (std::all_of (stages.begin(), stages.end(), [] (const Stage& s) { return s.filters(); }))
        {
            std::array<PairCoefficientRun, numStages> k;

            for (size_t s = 0; s < numStages; ++s)
                k[s].takeRun (stages[s], m);

            filterInPipeline (stages, frames, m, [&k] (size_t s, int f) { return k[s].at (f); });
        }
        else
        {
            // A unit of unknown type is silent and keeps its history.
            for (const auto& stage : stages)
                processSilencedRun (*stage.left, *stage.right, frames, m);
        }
    }

    // Stage s takes frame i - s on pass i, the frame that stage s - 1 finished on the pass before,
    // so every stage still sees its frames in order. coefficientsAt (s, f) gives stage s's
    // coefficients for frame f. The stages of a pass are spelt out at compile time, which lets the
    // compiler keep every history in registers.
    template <size_t numStages, typename CoefficientsAt>
    static void filterInPipeline (const std::array<Stage, numStages>& stages, float* frames, int numFrames,
                                  CoefficientsAt&& coefficientsAt) noexcept
    {
        std::array<PairHistory, numStages> h;

        for (size_t s = 0; s < numStages; ++s)
            h[s] = PairHistory::of (*stages[s].left, *stages[s].right);

        passes (h, frames, numFrames, coefficientsAt, std::make_index_sequence<numStages>());

        for (size_t s = 0; s < numStages; ++s)
            h[s].storeInto (*stages[s].left, *stages[s].right);
    }

    template <size_t numStages, typename CoefficientsAt, size_t... s>
    static void passes (std::array<PairHistory, numStages>& h, float* frames, int numFrames,
                        CoefficientsAt& coefficientsAt, std::index_sequence<s...>) noexcept
    {
        auto filterFrame = [frames, numFrames, &coefficientsAt] (PairHistory& history, size_t stage, int f)
        {
            if (f >= 0 && f < numFrames)
            {
                float* const frame = frames + 2 * f;
                history.filter (coefficientsAt (stage, f), Pair::load (frame)).store (frame);
            }
        };

        for (int i = 0; i < numFrames + (int) numStages - 1; ++i)
            (filterFrame (h[s], s, i - (int) s), ...);
    }

    bool filters() const noexcept    { return settings.type >= 0 && settings.type <= 7; }

    // The coefficients depend on nothing but the type and the ramped values of their sample, so
    // they can be worked out for a whole run at once; the arithmetic of a run then goes four
    // samples at a time. Each lane does the same operations in the same order as a single sample
    // would, so every coefficient has the same bits.
    //
    // The left and right units of a stage are given the same settings at the same moments, so
    // their ramps normally hold the same values: one set of ramp values and coefficients, in kl,
    // then serves both. Returns the right unit's coefficients, kl or kr.
    static const CoefficientRun& computeRun (BiquadUnit& left, BiquadUnit& right, CoefficientRun& kl, CoefficientRun& kr,
                                             int m) noexcept
    {
        using DspUnitHelpers::sameState;

        const bool sameRamps = sameState (left.omegaRamp, right.omegaRamp) && sameState (left.gainRamp, right.gainRamp)
                            && sameState (left.qRamp, right.qRamp);
        const bool shared = left.filters() && left.settings.type == right.settings.type && sameRamps;

        RampRun rampsL, rampsR;
        left.advanceRamps (rampsL, m);

        if (sameRamps)
            right.takeRampsFrom (left);
        else
            right.advanceRamps (rampsR, m);

        if (left.filters())
            left.computeCoefficientRun (rampsL, kl, m);

        if (shared)
        {
            right.takeCoefficientCacheFrom (left);
            return kl;
        }

        if (right.filters())
            right.computeCoefficientRun (sameRamps ? rampsL : rampsR, kr, m);

        return kr;
    }

    // A run of a stage in which a unit has no filter type.
    static void processSilencedRun (BiquadUnit& left, BiquadUnit& right, float* frames, int m) noexcept
    {
        CoefficientRun kl, kr;
        const auto& rightCoefficients = computeRun (left, right, kl, kr, m);

        for (auto [unit, k, lane] : { std::tuple { &left, &std::as_const (kl), 0 }, std::tuple { &right, &rightCoefficients, 1 } })
        {
            if (unit->filters())
                unit->filterRun (*k, frames + lane, m);
            else
                for (int j = 0; j < m; ++j)
                    frames[2 * j + lane] = 0.0f;
        }
    }

    // Usually one of the three glides and the others only repeat their targets.
    void advanceRamps (RampRun& ramps, int m) noexcept
    {
        DspUnitHelpers::nextValues (omegaRamp, ramps.w, m);
        DspUnitHelpers::nextValues (gainRamp, ramps.a, m);
        DspUnitHelpers::nextValues (qRamp, ramps.p, m);
    }

    void takeRampsFrom (const BiquadUnit& other) noexcept
    {
        omegaRamp = other.omegaRamp;
        gainRamp = other.gainRamp;
        qRamp = other.qRamp;
    }

    // Leaves the cache as processSample would after the run's last sample.
    void computeCoefficientRun (const RampRun& ramps, CoefficientRun& k, int m) noexcept
    {
        alignas (16) float s[runLength];
        alignas (16) float c[runLength];

        // Within a run the angle glides one way or holds, so an angle the same at both ends of the
        // run held throughout (while the gain or Q glides alone).
        if (DspUnitHelpers::bitsOf (ramps.w[0]) == DspUnitHelpers::bitsOf (ramps.w[m - 1]))
        {
            const auto trig = sinCosFor (ramps.w[0]);
            std::fill (s, s + m, trig.s);
            std::fill (c, c + m, trig.c);
        }
        else
        {
            for (int j = 0; j < m; ++j)
            {
                const auto trig = sinCosFor (ramps.w[j]);
                s[j] = trig.s;
                c[j] = trig.c;
            }
        }

        const int t = settings.type;

        switch (t)
        {
            case 0:  computeRun<0> (s, c, ramps.a, ramps.p, k, m); break;
            case 1:  computeRun<1> (s, c, ramps.a, ramps.p, k, m); break;
            case 2:  computeRun<2> (s, c, ramps.a, ramps.p, k, m); break;
            case 3:  computeRun<3> (s, c, ramps.a, ramps.p, k, m); break;
            case 4:  computeRun<4> (s, c, ramps.a, ramps.p, k, m); break;
            case 5:  computeRun<5> (s, c, ramps.a, ramps.p, k, m); break;
            case 6:  computeRun<6> (s, c, ramps.a, ramps.p, k, m); break;
            default: computeRun<7> (s, c, ramps.a, ramps.p, k, m); break;
        }

        const int last = m - 1;
        coefficients = { k.b0[last], k.b1[last], k.b2[last], k.a1[last], k.a2[last] };
        cachedType = t;
        cachedOmegaBits = DspUnitHelpers::bitsOf (ramps.w[last]);
        cachedGainBits = DspUnitHelpers::bitsOf (ramps.a[last]);
        cachedQBits = DspUnitHelpers::bitsOf (ramps.p[last]);
    }

    void takeCoefficientCacheFrom (const BiquadUnit& other) noexcept
    {
        coefficients = other.coefficients;
        cachedType = other.cachedType;
        cachedOmegaBits = other.cachedOmegaBits;
        cachedGainBits = other.cachedGainBits;
        cachedQBits = other.cachedQBits;
        cachedSinCos = other.cachedSinCos;
        cachedSinCosOmegaBits = other.cachedSinCosOmegaBits;
        hasCachedSinCos = other.hasCachedSinCos;
    }

    template <int type>
    static void computeRun (const float* __restrict s, const float* __restrict c, const float* __restrict a,
                            const float* __restrict p, CoefficientRun& k, int m) noexcept
    {
        float* __restrict b0 = k.b0;
        float* __restrict b1 = k.b1;
        float* __restrict b2 = k.b2;
        float* __restrict a1 = k.a1;
        float* __restrict a2 = k.a2;

        for (int j = 0; j < m; ++j)
        {
            const auto one = coefficientsFor<type> (s[j], c[j], a[j], p[j]);
            b0[j] = one.b0;
            b1[j] = one.b1;
            b2[j] = one.b2;
            a1[j] = one.a1;
            a2[j] = one.a2;
        }
    }

    static Coefficients coefficientsFor (int t, float s, float c, float a, float p) noexcept
    {
        switch (t)
        {
            case 0:  return coefficientsFor<0> (s, c, a, p);
            case 1:  return coefficientsFor<1> (s, c, a, p);
            case 2:  return coefficientsFor<2> (s, c, a, p);
            case 3:  return coefficientsFor<3> (s, c, a, p);
            case 4:  return coefficientsFor<4> (s, c, a, p);
            case 5:  return coefficientsFor<5> (s, c, a, p);
            case 6:  return coefficientsFor<6> (s, c, a, p);
            default: return coefficientsFor<7> (s, c, a, p);
        }
    }

    // s and c are the sine and cosine of half the ramped omega, a the gain and p the Q or P.
    template <int type>
    static Coefficients coefficientsFor (float s, float c, float a, float p) noexcept
    {
        float a0, a1, a2, b0, b1, b2;

        if constexpr (type == 0)
        {
            // The cookbook's alpha divided by A: a0 = 1 + alpha / A and b0 = 1 + alpha A.
            const float alpha = s / (2.0f * a * p);
            a0 = 1.0f + alpha;
            a1 = -2.0f * c;
            a2 = 1.0f - alpha;
            b0 = 1.0f + alpha * (a * a);
            b1 = -2.0f * c;
            b2 = 1.0f - alpha * (a * a);
        }
        else if constexpr (type == 1)
        {
            const float beta = s * p;
            a0 = (a + 1.0f) - (a - 1.0f) * c + beta;
            a1 = 2.0f * ((a - 1.0f) - (a + 1.0f) * c);
            a2 = (a + 1.0f) - (a - 1.0f) * c - beta;
            b0 = a * ((a + 1.0f) + (a - 1.0f) * c + beta);
            b1 = -2.0f * a * ((a - 1.0f) + (a + 1.0f) * c);
            b2 = a * ((a + 1.0f) + (a - 1.0f) * c - beta);
        }
        else if constexpr (type == 2)
        {
            const float beta = s * p;
            a0 = (a + 1.0f) + (a - 1.0f) * c + beta;
            a1 = -2.0f * ((a - 1.0f) + (a + 1.0f) * c);
            a2 = (a + 1.0f) + (a - 1.0f) * c - beta;
            b0 = a * ((a + 1.0f) - (a - 1.0f) * c + beta);
            b1 = 2.0f * a * ((a - 1.0f) - (a + 1.0f) * c);
            b2 = a * ((a + 1.0f) - (a - 1.0f) * c - beta);
        }
        else
        {
            // Types 3 to 7 share the denominator.
            const float alpha = s / (2.0f * p);
            a0 = 1.0f + alpha;
            a1 = -2.0f * c;
            a2 = 1.0f - alpha;

            if constexpr (type == 3)      { b0 = (1.0f - c) / 2.0f; b1 = 1.0f - c;    b2 = (1.0f - c) / 2.0f; }
            else if constexpr (type == 4) { b0 = (1.0f + c) / 2.0f; b1 = -(1.0f + c); b2 = (1.0f + c) / 2.0f; }
            else if constexpr (type == 5) { b0 = s / 2.0f;          b1 = 0.0f;        b2 = -s / 2.0f; }
            else if constexpr (type == 6) { b0 = 1.0f;              b1 = -2.0f * c;   b2 = 1.0f; }
            else                          { b0 = 1.0f - alpha;      b1 = -2.0f * c;   b2 = 1.0f + alpha; }
        }

        const float invA0 = 1.0f / a0;
        return { b0 * invA0, b1 * invA0, b2 * invA0, a1 * invA0, a2 * invA0 };
    }

    // One channel of a run of frames: x points at the run's first sample of that channel.
    void filterRun (const CoefficientRun& k, float* x, int m) noexcept
    {
        float hx1 = x1, hx2 = x2, hy1 = y1, hy2 = y2;

        for (int j = 0; j < m; ++j)
        {
            const float in = x[2 * j];
            const auto kj = k.at (j);
            const float y = kj.b0 * in + kj.b1 * hx1 + kj.b2 * hx2 - kj.a1 * hy1 - kj.a2 * hy2;
            hx2 = hx1; hx1 = in; hy2 = hy1; hy1 = y;
            x[2 * j] = y;
        }

        x1 = hx1; x2 = hx2; y1 = hy1; y2 = hy2;
    }

    Settings settings;

    juce::SmoothedValue<float> omegaRamp;
    juce::SmoothedValue<float> qRamp;
    juce::SmoothedValue<float> gainRamp;

    float x1 = 0.0f, x2 = 0.0f;
    float y1 = 0.0f, y2 = 0.0f;

    Coefficients coefficients;

    // Type -1 never reaches the coefficients, so it marks the cache as empty.
    int cachedType = -1;
    std::uint32_t cachedOmegaBits = 0, cachedGainBits = 0, cachedQBits = 0;

    SinCos cachedSinCos { 0.0f, 1.0f };
    std::uint32_t cachedSinCosOmegaBits = 0;
    bool hasCachedSinCos = false;
};
