#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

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
            computeCoefficients (t, w, a, p);
            cachedType = t;
            cachedOmegaBits = DspUnitHelpers::bitsOf (w);
            cachedGainBits = DspUnitHelpers::bitsOf (a);
            cachedQBits = DspUnitHelpers::bitsOf (p);
        }

        const float y = b0 * input + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;

        x2 = x1;
        x1 = input;
        y2 = y1;
        y1 = y;
        return y;
    }

    // The same as calling left.processSample and right.processSample on each sample in turn, bit
    // for bit. Once neither unit's ramps move, each call would only run the difference equation
    // with its cached coefficients; that part runs here with the coefficients and histories held
    // in locals and both channels' recursions overlapping, which makes it several times faster.
    static void processPair (BiquadUnit& left, BiquadUnit& right, float* l, float* r, int numSamples) noexcept
    {
        int i = 0;

        for (; i < numSamples && ! (left.isSteady() && right.isSteady()); ++i)
        {
            l[i] = left.processSample (l[i]);
            r[i] = right.processSample (r[i]);
        }

        if (i == numSamples)
            return;

        const float lb0 = left.b0, lb1 = left.b1, lb2 = left.b2, la1 = left.a1, la2 = left.a2;
        const float rb0 = right.b0, rb1 = right.b1, rb2 = right.b2, ra1 = right.a1, ra2 = right.a2;
        float lx1 = left.x1, lx2 = left.x2, ly1 = left.y1, ly2 = left.y2;
        float rx1 = right.x1, rx2 = right.x2, ry1 = right.y1, ry2 = right.y2;

        for (; i < numSamples; ++i)
        {
            const float xl = l[i], xr = r[i];
            const float yl = lb0 * xl + lb1 * lx1 + lb2 * lx2 - la1 * ly1 - la2 * ly2;
            const float yr = rb0 * xr + rb1 * rx1 + rb2 * rx2 - ra1 * ry1 - ra2 * ry2;
            lx2 = lx1; lx1 = xl; ly2 = ly1; ly1 = yl;
            rx2 = rx1; rx1 = xr; ry2 = ry1; ry1 = yr;
            l[i] = yl;
            r[i] = yr;
        }

        left.x1 = lx1; left.x2 = lx2; left.y1 = ly1; left.y2 = ly2;
        right.x1 = rx1; right.x2 = rx2; right.y1 = ry1; right.y2 = ry2;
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

    void computeCoefficients (int t, float w, float a, float p) noexcept
    {
        const float theta = w * 0.5f;
        const float s = std::sin (theta);
        const float c = std::cos (theta);

        float a0;

        switch (t)
        {
            case 0:
            {
                // The cookbook's alpha divided by A: a0 = 1 + alpha / A and b0 = 1 + alpha A.
                const float alpha = s / (2.0f * a * p);
                a0 = 1.0f + alpha;
                a1 = -2.0f * c;
                a2 = 1.0f - alpha;
                b0 = 1.0f + alpha * (a * a);
                b1 = -2.0f * c;
                b2 = 1.0f - alpha * (a * a);
                break;
            }

            case 1:
            {
                const float beta = s * p;
                a0 = (a + 1.0f) - (a - 1.0f) * c + beta;
                a1 = 2.0f * ((a - 1.0f) - (a + 1.0f) * c);
                a2 = (a + 1.0f) - (a - 1.0f) * c - beta;
                b0 = a * ((a + 1.0f) + (a - 1.0f) * c + beta);
                b1 = -2.0f * a * ((a - 1.0f) + (a + 1.0f) * c);
                b2 = a * ((a + 1.0f) + (a - 1.0f) * c - beta);
                break;
            }

            case 2:
            {
                const float beta = s * p;
                a0 = (a + 1.0f) + (a - 1.0f) * c + beta;
                a1 = -2.0f * ((a - 1.0f) + (a + 1.0f) * c);
                a2 = (a + 1.0f) + (a - 1.0f) * c - beta;
                b0 = a * ((a + 1.0f) - (a - 1.0f) * c + beta);
                b1 = 2.0f * a * ((a - 1.0f) - (a + 1.0f) * c);
                b2 = a * ((a + 1.0f) - (a - 1.0f) * c - beta);
                break;
            }

            default:
            {
                // Types 3 to 7 share the denominator.
                const float alpha = s / (2.0f * p);
                a0 = 1.0f + alpha;
                a1 = -2.0f * c;
                a2 = 1.0f - alpha;

                switch (t)
                {
                    case 3:  b0 = (1.0f - c) / 2.0f; b1 = 1.0f - c;    b2 = (1.0f - c) / 2.0f; break;
                    case 4:  b0 = (1.0f + c) / 2.0f; b1 = -(1.0f + c); b2 = (1.0f + c) / 2.0f; break;
                    case 5:  b0 = s / 2.0f;          b1 = 0.0f;        b2 = -s / 2.0f;         break;
                    case 6:  b0 = 1.0f;              b1 = -2.0f * c;   b2 = 1.0f;              break;
                    default: b0 = 1.0f - alpha;      b1 = -2.0f * c;   b2 = 1.0f + alpha;      break;
                }
                break;
            }
        }

        invA0 = 1.0f / a0;
        a1 *= invA0;
        a2 *= invA0;
        b0 *= invA0;
        b1 *= invA0;
        b2 *= invA0;
    }

    Settings settings;

    juce::SmoothedValue<float> omegaRamp;
    juce::SmoothedValue<float> qRamp;
    juce::SmoothedValue<float> gainRamp;

    float x1 = 0.0f, x2 = 0.0f;
    float y1 = 0.0f, y2 = 0.0f;

    float invA0 = 0.0f, a1 = 0.0f, a2 = 0.0f, b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;

    // Type -1 never reaches the coefficients, so it marks the cache as empty.
    int cachedType = -1;
    std::uint32_t cachedOmegaBits = 0, cachedGainBits = 0, cachedQBits = 0;
};
