#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

#include "DspUnitHelpers.h"

// Single-channel waveshaper with three static curves. The drive d that scales the input into the
// curve glides over 10 ms, so turning the amount or switching the curve never steps the gain.
//
// Curves: 0 "Overdrive" (d = 5 amount + 1), 1 "Distortion" (d = 8 amount + 1),
// 2 "Saturation" (d = 5 amount). Any other type passes samples through.
//
// Settings are kept apart from the running state (the drive ramp), so a finished Settings can be
// built on another thread and taken whole with applySettings. The unit itself is single-threaded.
class DriveUnit
{
public:
    struct Settings
    {
        int type = 0;
        float amount = 0.3f;
        float driveTarget = 2.5f;

        void setType (int newType) noexcept
        {
            type = newType;
            updateTargets();
        }

        void setAmount (float newAmount) noexcept
        {
            amount = newAmount;
            updateTargets();
        }

        // An unknown type keeps the previous target.
        void updateTargets() noexcept
        {
            switch (type)
            {
                case 0:  driveTarget = 5.0f * amount + 1.0f; break;
                case 1:  driveTarget = 8.0f * amount + 1.0f; break;
                case 2:  driveTarget = 5.0f * amount;        break;
                default: break;
            }
        }
    };

    DriveUnit() noexcept
        : driveRamp (settings.driveTarget)
    {
        driveRamp.reset (DspUnitHelpers::rampLengthFor (sampleRate));
    }

    void setType (int newType) noexcept
    {
        settings.setType (newType);
        applyRampTargets();
    }

    void setAmount (float newAmount) noexcept
    {
        settings.setAmount (newAmount);
        applyRampTargets();
    }

    void updateTargets() noexcept
    {
        settings.updateTargets();
        applyRampTargets();
    }

    // d jumps to its target; the target itself does not depend on the rate. A rate of 0 or less
    // is ignored.
    void prepare (float newSampleRate) noexcept
    {
        if (! (newSampleRate > 0.0f))
            return;

        sampleRate = newSampleRate;
        driveRamp.reset (DspUnitHelpers::rampLengthFor (sampleRate));
    }

    // Takes a finished set whole; d glides to its target.
    void applySettings (const Settings& newSettings) noexcept
    {
        settings = newSettings;
        applyRampTargets();
    }

    const Settings& getSettings() const noexcept                    { return settings; }
    const juce::SmoothedValue<float>& getDriveRamp() const noexcept { return driveRamp; }

    float processSample (float x) noexcept
    {
        switch (settings.type)
        {
            case 0:
            {
                // sign (u) (E - 1) / (E + 1) with E the third-order series of e^|u|: close to
                // tanh (d x), scaled down by 1 - d / 20 to keep the level in check.
                const float d = driveRamp.getNextValue();
                const float u = 2.0f * d * x;
                const float absU = std::abs (u);
                const float f = (absU + 3.0f) * absU + 6.0f;
                return f * u / (f * absU + 12.0f) * (1.0f - d / 20.0f);
            }

            case 1:
            {
                // The clip points are the cubic's turning points, so the curve runs smoothly into
                // its two (different) flat limits.
                const float d = driveRamp.getNextValue();
                const float u = d * x;

                if (u >= 1.0257316f)
                    return 0.618478f;

                if (u <= -0.664383f)
                    return -0.32159013f;

                return ((0.21108556f - 0.38944033f * u) * u + 0.79618573f) * u;
            }

            case 2:
            {
                // The 0.0001 keeps the division finite at amount 0.
                const float d2 = driveRamp.getNextValue() + 0.0001f;
                const float u = d2 * x;
                return (1.0f / d2) * u / (0.25f * u * u + 1.0f) * std::max (1.0f, d2);
            }

            default:
                return x;
        }
    }

    // Both channels over a stretch of stereo frames (left and right side by side): the same as
    // left.processSample and right.processSample on each frame in turn, bit for bit. Units of one
    // curve run their curve's arithmetic on both channels at once.
    static void processPair (DriveUnit& left, DriveUnit& right, float* frames, int numFrames) noexcept
    {
        const int type = left.settings.type;

        if (type != right.settings.type || type < 0 || type > 2)
        {
            for (int i = 0; i < numFrames; ++i)
            {
                frames[2 * i] = left.processSample (frames[2 * i]);
                frames[2 * i + 1] = right.processSample (frames[2 * i + 1]);
            }

            return;
        }

        for (int start = 0; start < numFrames; start += runLength)
            shapeRun (left, right, frames + 2 * start, std::min (runLength, numFrames - start));
    }

private:
    static constexpr int runLength = 128;

    static void shapeRun (DriveUnit& left, DriveUnit& right, float* frames, int m) noexcept
    {
        using DspUnitHelpers::Pair;

        // Units given the same settings at the same moments hold the same ramp.
        const bool sameRamp = DspUnitHelpers::sameState (left.driveRamp, right.driveRamp);
        float dl[runLength], dr[runLength];
        DspUnitHelpers::nextValues (left.driveRamp, dl, m);

        if (sameRamp)
            right.driveRamp = left.driveRamp;
        else
            DspUnitHelpers::nextValues (right.driveRamp, dr, m);

        const float* const drivesR = sameRamp ? dl : dr;

        auto shape = [&] (auto&& curve)
        {
            for (int i = 0; i < m; ++i)
            {
                float* const frame = frames + 2 * i;
                curve (Pair::of (dl[i], drivesR[i]), Pair::load (frame)).store (frame);
            }
        };

        // The curves of processSample, term for term.
        switch (left.settings.type)
        {
            case 0:
                shape ([] (Pair d, Pair x)
                {
                    const Pair u = Pair::both (2.0f) * d * x;
                    const Pair absU = abs (u);
                    const Pair f = (absU + Pair::both (3.0f)) * absU + Pair::both (6.0f);
                    return f * u / (f * absU + Pair::both (12.0f)) * (Pair::both (1.0f) - d / Pair::both (20.0f));
                });
                break;

            case 1:
                shape ([] (Pair d, Pair x)
                {
                    const Pair u = d * x;
                    const Pair cubic = ((Pair::both (0.21108556f) - Pair::both (0.38944033f) * u) * u
                                         + Pair::both (0.79618573f)) * u;
                    return select (u >= Pair::both (1.0257316f), Pair::both (0.618478f),
                                   select (u <= Pair::both (-0.664383f), Pair::both (-0.32159013f), cubic));
                });
                break;

            default:
                shape ([] (Pair d, Pair x)
                {
                    const Pair d2 = d + Pair::both (0.0001f);
                    const Pair u = d2 * x;
                    return (Pair::both (1.0f) / d2) * u / (Pair::both (0.25f) * u * u + Pair::both (1.0f))
                           * max (Pair::both (1.0f), d2);
                });
                break;
        }
    }

    void applyRampTargets() noexcept
    {
        driveRamp.setTargetValue (settings.driveTarget);
    }

    Settings settings;
    float sampleRate = 44100.0f;
    juce::SmoothedValue<float> driveRamp;
};
