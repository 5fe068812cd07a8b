/*
 * Runs stereo audio sample by sample through input gain, mid/side balance with a delay on the
 * left, three EQ bands, drive, filter, compressor, dry/wet mix, output gain and a soft limiter.
 * Chain::set turns host-style values into targets and hands them to the ramps inside the stages;
 * Chain::process then draws the ramps' next values as it computes each sample. All ramps share
 * rampLength, and the chain's peak meters borrow their decay from the compressor. Call prepare
 * before process: it fixes the lengths that depend on the sample rate and jumps the ramps to their
 * targets, while a later set glides.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "shared/MapWithMidpoint.h"

// The channel strip written the straightforward way, as a yardstick for the plug-in's chain: the
// same stages, mappings and ramps, but every biquad recomputes its coefficients (sine, cosine,
// division) on every sample and the compressor evaluates its static curve (a logarithm and a
// power) on every sample instead of reading a precomputed table. Nothing is cached.
namespace reference
{
    // Every glide lasts 10 ms at the one sample rate the benchmark runs at.
    inline int rampLength = 480;

    // A linear glide, restarted by every new target.
    struct Ramp
    {
        float current = 0.0f, target = 0.0f, step = 0.0f;
        int remaining = 0;

        // Leaves step alone, since next() returns the target as long as remaining is 0.
        void jumpTo (float value)     { current = target = value; remaining = 0; }

        // Starts from wherever the ramp is now, so a new target in mid-glide causes no jump. With
        // a rampLength of 480, a glide from 0 to 1 stands at 0.5 after 240 steps; a new target of
        // 0 then gives a step of -0.5 / 480 and a full-length glide back.
        void glideTo (float value)
        {
            // Setting the same value again must not restart the glide, or repeated calls would
            // keep stretching it.
            if (value == target)
                return;

            target = value;
            remaining = rampLength;
            step = (target - current) / (float) rampLength;
        }

        float next()
        {
            if (remaining <= 0)
                return target;

            // The last step takes the target itself, so rounding errors of the added steps don't
            // stay behind.
            current = --remaining == 0 ? target : current + step;
            return current;
        }
    };

    // A second-order filter that keeps its last two inputs and outputs, one object per channel and
    // band. set() gives targets, and process() must run once per sample because it also moves the
    // ramps.
    struct Biquad
    {
        int type = 0;                   // 0 peaking, 1 high shelf, 2 low shelf, 3 low pass, 4 high pass
        Ramp omega, shape, gain;        // 2 f / rate; Q or the shelf term P; A = 10^(dB / 40)
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

        void set (int newType, float frequency, float q, float gainDb, float rate, bool jump)
        {
            type = newType;
            const float a = std::pow (10.0f, gainDb / 40.0f);
            // For the shelves q is a slope and has to stay within 0 to 1, zero excluded: at 1 the
            // root is taken of 2a, and smaller values only raise it, so it can't turn negative. At
            // 0 dB and q = 0.5 the result is sqrt (2 / 0.5) = 2. The other types use q as it is.
            const float p = type == 1 || type == 2 ? std::sqrt ((a * a + 1.0f) / q - (a - 1.0f) * (a - 1.0f)) : q;

            for (auto [ramp, value] : { std::pair { &omega, 2.0f * frequency / rate }, std::pair { &shape, p },
                                        std::pair { &gain, a } })
                jump ? ramp->jumpTo (value) : ramp->glideTo (value);
        }

        float process (float x)
        {
            // All three move on each sample, even gain, which the low and high pass don't use.
            const float w = omega.next(), a = gain.next(), p = shape.next();
            const float s = std::sin (w * 0.5f), c = std::cos (w * 0.5f);
            float a0, a1, a2, b0, b1, b2;

            if (type == 0)
            {
                // Dividing by a here and multiplying by a * a in the numerator spreads boost and
                // cut evenly around 0 dB. At 0 dB a is 1, numerator and denominator agree, and the
                // signal passes unchanged.
                const float alpha = s / (2.0f * a * p);
                a0 = 1 + alpha; a1 = -2 * c; a2 = 1 - alpha;
                b0 = 1 + alpha * a * a; b1 = -2 * c; b2 = 1 - alpha * a * a;
            }
            else if (type == 1 || type == 2)
            {
                // k flips the sign of the cosine terms, so one set of formulas covers both: -1 for
                // the high shelf, 1 for the low shelf.
                const float beta = s * p, k = type == 1 ? -1.0f : 1.0f;   // the shelves mirror each other
                a0 = (a + 1) + k * (a - 1) * c + beta;
                a1 = -2 * k * ((a - 1) + k * (a + 1) * c);
                a2 = (a + 1) + k * (a - 1) * c - beta;
                b0 = a * ((a + 1) - k * (a - 1) * c + beta);
                b1 = 2 * k * a * ((a - 1) - k * (a + 1) * c);
                b2 = a * ((a + 1) - k * (a - 1) * c - beta);
            }
            else
            {
                const float alpha = s / (2.0f * p);
                a0 = 1 + alpha; a1 = -2 * c; a2 = 1 - alpha;
                // The low pass gets numerator coefficients that sum to the denominator's at 0 Hz,
                // a gain of 1; the high pass gets ones that sum to 0 there.
                b0 = type == 3 ? (1 - c) / 2 : (1 + c) / 2;
                b1 = type == 3 ? 1 - c : -(1 + c);
                b2 = b0;
            }

            // Dividing by a0 here saves scaling each coefficient. The history moves only after y
            // is computed, and the older value first, or x2 and y2 would receive the new sample.
            const float y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
            x2 = x1; x1 = x; y2 = y1; y1 = y;
            return y;
        }
    };

    // A waveshaper with three curves. A new type takes effect at once while the drive glides from
    // its old value.
    struct Drive
    {
        int type = 0;
        Ramp drive;

        void set (int newType, float amount, bool jump)
        {
            type = newType;
            // For an amount of 0 to 1 the drive runs from 1 to 6, 1 to 9 or 0 to 5, depending on
            // the curve.
            const float d = type == 0 ? 5 * amount + 1 : type == 1 ? 8 * amount + 1 : 5 * amount;
            jump ? drive.jumpTo (d) : drive.glideTo (d);
        }

        float process (float x)
        {
            const float d = drive.next();

            if (type == 0)
            {
                // A rational curve that bends smoothly towards 1 and -1. Small signals come out as
                // d * x times the last factor, which takes level back as the drive rises: 0.95 at
                // a drive of 1, 0.7 at 6.
                const float u = 2 * d * x, w = std::abs (u), f = (w + 3) * w + 6;
                return f * u / (f * w + 12) * (1 - d / 20);
            }

            if (type == 1)
            {
                const float u = d * x;
                // A lopsided cubic, held at 0.618 above and -0.322 below. The limits sit where the
                // cubic reaches these very values, so the curve has no step there.
                return u >= 1.0257316f ? 0.618478f : u <= -0.664383f ? -0.32159013f
                                                   : ((0.21108556f - 0.38944033f * u) * u + 0.79618573f) * u;
            }

            // The small addend keeps the division valid at a drive of 0, where the curve comes out
            // as practically x. The fraction peaks at 1 for u = 2 and falls again beyond it.
            const float d2 = d + 0.0001f, u = d2 * x;
            return (1 / d2) * u / (0.25f * u * u + 1) * std::max (1.0f, d2);
        }
    };

    // Level detector, gain curve and make-up gain for both channels. Envelope, hold count and
    // meter are kept per channel; the ramps are shared and move on with the process() calls,
    // attack and release only on the calls that pick them.
    struct Compressor
    {
        float rate = 48000, meterDecay = 1;
        float inputDrive = 1, amountGain = 1, outputGain = 1, offset = 0;
        float threshold = 0, kneeShape = 0, kneeStart = 0, kneeEnd = 0, slope = 0;
        Ramp attack, release, hold, makeup;
        float envelope[2] {}, holdCount[2] {}, meter[2] {};

        // Derives all settings from one amount and a type that must lie in 0 to 5, as it indexes
        // the table. rate has to be set first.
        void set (float amount, int type, bool jump)
        {
            // One row per type, with the columns read below as at, re, k and the scale of the
            // amount.
            static constexpr float table[6][4] = { { 0, 0.4f, 0.2f, 0.7f }, { 0, 0.4f, 0.5f, 0.8f }, { 0, 0.4f, 0.9f, 0.8f },
                                                   { 0.14f, 0.5f, 0.7f, 0.8f }, { 0.4f, 0.5f, 0.9f, 0.85f },
                                                   { 0.6f, 0.6f, 0.95f, 0.8f } };
            const float at = table[type][0], re = table[type][1], k = table[type][2];
            const float curve = table[type][3] * amount;
            // Factor per sample that halves the meter in 0.2 s, which is 9600 samples at 48 kHz.
            meterDecay = std::pow (0.5f, 1.0f / (0.2f * rate));
            inputDrive = mapWithMidpoint (0, 1, 3.16228f, std::min (1.0f, 0.1f * amount + 0.5f));
            amountGain = mapWithMidpoint (0.1f, 1, 10, std::min (1.0f, 0.15f * amount + 0.5f));
            outputGain = mapWithMidpoint (0, 1, 3.16228f, 0.5f);

            const float c = 0.76f * curve + 0.24f;
            const float e = (std::pow (30.0f, at) - 1) / 29;
            const float m = (std::pow (5.0f, re) - 1) * 0.25f;
            // Smoothing factor for a time in milliseconds: 0 follows at once, values near 1 follow
            // slowly. At 48 kHz, 50 ms give about 0.9987.
            auto coefficient = [this] (float ms) { return 1 - 1 / ((rate / 44100) * ms * 0.002f / 6.28319f * 44100 + 1); };
            // The cap of 180 applies to every row of the table, as re is 0.4 or more. That makes
            // 0.15, squared 0.0225, so the hold target is 1080 samples at 48 kHz.
            const float holdSeconds = std::min (180.0f, 2000 * m + 50 * e) / 1200;
            const float c0 = std::max (1.0f, k + curve) - 1;

            const float targets[] = {
                coefficient (200 * e + 0.01f),
                coefficient (std::max (50.0f, 1500 * m + 0.1f - 50 * (1 - at) + 200 * (1 - c))),
                holdSeconds * holdSeconds * rate,
                (30 * mapWithMidpoint (1, 1.1f, 2, c0) - 28) * 1.02f,
            };
            // Same order as the targets above; the loop pairs them by index.
            Ramp* ramps[] = { &attack, &release, &hold, &makeup };

            for (int i = 0; i < 4; ++i)
                jump ? ramps[i]->jumpTo (targets[i]) : ramps[i]->glideTo (targets[i]);

            offset = m / 100 + 0.00000001f;
            // Counted in dB above -60 dBFS, like t in process(). The two branches meet at c = 0.5
            // with 50. Type 3 at an amount of 0.5 gives curve 0.4, c 0.544 and a threshold of
            // 47.36.
            threshold = (c <= 0.5f ? -20 * c : -((2 * c - 1) * 30 + 10)) + 60;
            // Stays near 0.8 or below for amounts from 0 to 1, so the knee's divisor, which
            // contains kneeShape - 1, can't become 0. The knee lies evenly around the threshold.
            kneeShape = (1 - 0.8f * c) * 1.3f - 0.25f;
            kneeStart = kneeShape * threshold;
            kneeEnd = (2 - kneeShape) * threshold;
            slope = 0.1f + k * (0.9999f - 0.1f);
        }

        float process (int ch, float x)
        {
            const float sIn = (x + 0.000001f) * inputDrive * 0.5f;
            const float det = offset + std::abs (sIn);
            const float prev = envelope[ch];
            // Moves from the old envelope towards the detector, with the attack factor when the
            // level rises and the release factor when it falls.
            envelope[ch] = (prev - det) * (det >= prev ? attack.next() : release.next()) + det;

            // A falling envelope is put back to its old value until the hold count is used up;
            // only then does the release begin. hold.next() stands first so that its ramp moves on
            // every call.
            if (hold.next() > holdCount[ch] && envelope[ch] > det)
            {
                envelope[ch] = prev;
                holdCount[ch] += 1;
            }

            // The level has caught up with the envelope, so the next fall gets a full hold time
            // again.
            if (det >= envelope[ch])
                holdCount[ch] = 0;

            // The static curve, evaluated where the plug-in reads its table.
            const float t = 20 * std::log10 (std::clamp (envelope[ch], 1.5849e-5f, 1.0f)) + 60;
            // Full compression above the knee, none below it, and a parabola between. It meets t
            // at kneeStart and the threshold at kneeEnd, so the curve is continuous.
            const float out = t >= kneeEnd ? threshold
                            : t < kneeStart ? t
                            : ((t - 2 * kneeEnd) * t + kneeStart * kneeStart) / (4 * (kneeShape - 1) * threshold);
            // Only the slope's share of the excess is taken away: 10 dB above the curve at a slope
            // of 0.73 become -7.3 dB, a gain of about 0.43.
            const float g = std::clamp (std::pow (10.0f, -0.05f * slope * std::abs (t - out)), 0.0f, 1.0f);

            meter[ch] = g >= meter[ch] ? g : meter[ch] * meterDecay;
            meter[ch] = meter[ch] < 0.001f ? 0.0f : std::min (meter[ch], 1.0f);

            return sIn * g * makeup.next() * amountGain * outputGain - 0.000001f;
        }
    };

    // Parameter values as the host sees them (0..1), mapped here exactly as the plug-in maps them.
    struct Values
    {
        bool eq = true, drive = true, filter = true, comp = true, separation = true, delay = true, limit = true, power = true;
        float freq1 = 0.3f, q1 = 0.6f, level1 = 0.7f, freq2 = 0.45f, q2 = 0.4f, level2 = 0.35f;
        float freq3 = 0.8f, q3 = 0.5f, level3 = 0.6f;
        float driveType = 0.5f, driveAmount = 0.4f, driveTone = 0.7f;
        float filterType = 0.0f, filterCut = 0.7f, filterRes = 0.3f;
        float compAmount = 0.5f, compType = 3.0f / 19.0f;
        float separationAmount = 0.6f, input = 0.55f, output = 0.45f, mix = 0.8f;
    };

    // Owns the stages and the order they run in. The switches in values are read directly while
    // the numbers act through ramps, so a switch changes at once and a value glides.
    class Chain
    {
    public:
        void prepare (float sampleRate)
        {
            rate = sampleRate;
            // 0.01f is a little below 0.01 once widened to double, so at 48 kHz floor gives 479.
            // The length is global: preparing one chain changes it for all ramps.
            rampLength = (int) std::floor ((double) rate * (double) 0.01f);
            // 384 at 48 kHz. The ring uses twice this length and holds 2000 samples, so the delay
            // must not exceed 1000. Filter history, envelopes and ring are not cleared here.
            delaySamples = (int) std::lround (rate * 0.008f);
            comp.rate = rate;
            set (values, true);
        }

        void set (const Values& v, bool jump = false)
        {
            // Kept because process() reads the switches from it and prepare() applies it again.
            values = v;
            auto f = [] (float a, float m, float c, float x) { return mapWithMidpoint (a, m, c, x); };

            for (int ch = 0; ch < 2; ++ch)
            {
                band1[ch].set (2, f (100, 4000, 24000, v.freq1), f (0.1f, 0.5f, 1, v.q1), f (-36, 0, 12, v.level1), rate, jump);
                band2[ch].set (0, f (400, 8000, 40000, v.freq2), f (0.1f, 4, 8, v.q2), f (-36, 0, 12, v.level2), rate, jump);
                band3[ch].set (1, f (100, 10000, 40000, v.freq3), f (0.1f, 0.5f, 1, v.q3), f (-36, 0, 12, v.level3), rate, jump);
                shaper[ch].set ((int) std::lround (2 * v.driveType), f (0, 0.3f, 1, v.driveAmount), jump);
                tone[ch].set (1, f (1000, 10000, 20000, v.driveTone), 1, -12 * (1 - f (0, 0.2f, 0.95f, v.driveTone)), rate, jump);
                // Rounds to 0 or 1 and adds 3, which selects the low or high pass of Biquad.
                pass[ch].set ((int) std::lround (v.filterType) + 3, f (80, 4000, 60000, v.filterCut),
                              f (0.8f, 2.5f, 6, v.filterRes), 0, rate, jump);
            }

            // The type is spread over 19 steps, but the table has six rows, so higher steps share
            // the last one. The default of 3 / 19 gives 3.
            comp.set (v.compAmount, std::min (5, (int) std::lround (19 * v.compType)), jump);

            // Separation turns down one side of the balance and leaves the other at 1: 0.6 gives
            // mid 0.8 and side 1, 0.35 gives mid 1 and side 0.7, and 0.5 leaves both at 1.
            const float targets[] = { 2 * std::min (1 - v.separationAmount, 0.5f), 2 * std::min (v.separationAmount, 0.5f),
                                      f (0, 1, 3.16228f, v.input), f (0, 1, 3.16228f, v.output), v.mix };
            Ramp* ramps[] = { &mid, &side, &inGain, &outGain, &mixRamp };

            for (int i = 0; i < 5; ++i)
                jump ? ramps[i]->jumpTo (targets[i]) : ramps[i]->glideTo (targets[i]);
        }

        // Works in place on both channels. With power off only the input gain reaches the output.
        void process (float* left, float* right, int numSamples)
        {
            const auto& v = values;

            for (int i = 0; i < numSamples; ++i)
            {
                // Drawn before the power check, so these glides also finish while power is off.
                const float gIn = inGain.next(), gOut = outGain.next(), m = mixRamp.next();
                float x[2] = { left[i] * gIn, right[i] * gIn };

                if (v.power)
                {
                    // Taken after the input gain and before the delay, so the dry share of the mix
                    // is neither delayed nor processed.
                    const float dry[2] = { x[0], x[1] };
                    follow (inPeak, x);

                    if (v.separation)
                    {
                        if (v.delay)
                        {
                            ring[writeIndex] = x[0];
                            // Half a ring ahead of the write position is the sample written
                            // delaySamples frames ago: at 48 kHz, index 500 reads (500 + 384) %
                            // 768 = 116. Only the left channel is delayed.
                            x[0] = ring[(writeIndex + delaySamples) % (2 * delaySamples)];
                            writeIndex = (writeIndex + 1) % (2 * delaySamples);
                        }

                        // Sum and difference, each with its own gain. With both at 1 the halving
                        // below restores left and right.
                        const float ms = (x[0] + x[1]) * mid.next(), sd = (x[0] - x[1]) * side.next();
                        x[0] = (ms + sd) * 0.5f;
                        x[1] = (ms - sd) * 0.5f;
                    }

                    for (int ch = 0; ch < 2; ++ch)
                    {
                        if (v.eq)     x[ch] = band3[ch].process (band2[ch].process (band1[ch].process (x[ch])));
                        if (v.drive)  x[ch] = tone[ch].process (shaper[ch].process (x[ch]));
                        if (v.filter) x[ch] = pass[ch].process (x[ch]);
                    }

                    if (v.comp)
                        for (int ch = 0; ch < 2; ++ch)
                            x[ch] = comp.process (ch, x[ch]);

                    for (int ch = 0; ch < 2; ++ch)
                    {
                        // The output gain applies to the mixed signal and ahead of the limiter, so
                        // it also decides how hard the limiter works. The limiter's curve gives
                        // 0.8 for 1 and peaks at 1 for an input of 2.
                        x[ch] = ((1 - m) * dry[ch] + m * x[ch]) * gOut;

                        if (v.limit)
                            x[ch] = x[ch] / (0.25f * x[ch] * x[ch] + 1);
                    }

                    follow (outPeak, x);
                }

                left[i] = x[0];
                right[i] = x[1];
            }
        }

        float inPeak[2] {}, outPeak[2] {};

    private:
        // Peak meter: rises at once, falls by the compressor's decay, drops to 0 below 0.001 and
        // is capped at 1. Works even with the compressor switched off, as set() computes the decay
        // regardless.
        void follow (float* peak, const float* x) const
        {
            const float decay = comp.meterDecay;

            for (int ch = 0; ch < 2; ++ch)
            {
                const float level = std::abs (x[ch]);
                peak[ch] = level >= peak[ch] ? level : peak[ch] * decay;
                peak[ch] = peak[ch] < 0.001f ? 0.0f : std::min (peak[ch], 1.0f);
            }
        }

        float rate = 48000;
        Values values;
        Biquad band1[2], band2[2], band3[2], tone[2], pass[2];
        Drive shaper[2];
        Compressor comp;
        Ramp mid, side, inGain, outGain, mixRamp;
        float ring[2000] {};
        int writeIndex = 0, delaySamples = 384;
    };
}
