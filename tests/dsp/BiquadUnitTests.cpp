/*
 * Tests one filter unit in two ways. Its measured sine gain is compared with a double-precision
 * cookbook response, and its output is compared bit for bit with a plain reference filter that
 * recomputes its coefficients on every sample. The remaining tests cover the rules around that:
 * how long glides last and where they land, what a type or rate change keeps, and how the unit
 * behaves with unknown types, unusable rates and non-finite samples. For the bit comparisons, the
 * unit and the reference must get the same calls between the same samples, since both carry ramps
 * and history along.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <vector>

#include "dsp/DspTestSignals.h"
#include "engine/BiquadUnit.h"

using DspTestSignals::bitsOf;

namespace
{
    // The filter written out plainly, recomputing every coefficient on every sample. The unit
    // keeps its coefficients while nothing moves and must produce the same bits as this.
    struct ReferenceBiquad
    {
        // These starting values must equal those of a new BiquadUnit, because several tests
        // compare the two without setting anything first.
        int type = 0;
        float frequency = 250.0f;
        float q = 2.0f;
        float gainDb = -10.0f;
        float sampleRate = 44100.0f;
        // Linear ramps that move one step per sample. qRamp holds q for the peaking type and types
        // 3 to 7, but the derived value P for the shelves, so a switch between these groups can
        // start a glide even when q stays the same.
        juce::SmoothedValue<float> omegaRamp, qRamp, gainRamp;
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

        ReferenceBiquad()
        {
            updateTargets();
            resetRamps();
        }

        void setType (int t)                          { type = t; updateTargets(); }
        void setParams (float f, float newQ, float g) { frequency = f; q = newQ; gainDb = g; updateTargets(); }

        void prepare (float rate)
        {
            sampleRate = rate;
            updateTargets();
            resetRamps();
        }

        void resetRamps()
        {
            // The float 0.01f is slightly below 0.01, so the product falls just short of the round
            // number and floor drops a whole sample: 44100 gives 440, not 441, and 48000 gives
            // 479. At 60 the length is 0, and later targets are then taken at once.
            const int length = (int) std::floor ((double) sampleRate * (double) 0.01f);
            // reset also puts the ramp on its current target, so the targets must be worked out
            // for the new rate before this runs.
            omegaRamp.reset (length);
            qRamp.reset (length);
            gainRamp.reset (length);
        }

        void updateTargets()
        {
            // A type sets only the targets it uses. Types 3 to 7 leave the gain target alone, and
            // an unknown type leaves all three, so ramps already moving carry on to their old
            // targets. Setting a target to the value it already has does not restart a ramp.
            if (type == 0)
            {
                // Holds twice the angle per sample, which processSample halves again: 4000 at a
                // rate of 44100 gives 0.1814 here and an angle of 0.0907. The calculation stays in
                // this form so that the ramp takes the same rounded steps as the unit's.
                omegaRamp.setTargetValue (2.0f * frequency / sampleRate);
                qRamp.setTargetValue (q);
                gainRamp.setTargetValue (powf (10.0f, gainDb / 40.0f));
            }
            else if (type == 1 || type == 2)
            {
                const float A = powf (10.0f, gainDb / 40.0f);
                // Combines slope and gain so that processSample needs only s * P for a shelf. With
                // 0 dB and q = 0.5, A is 1 and P is the root of 2 / 0.5, which is 2. For positive
                // q up to 1 the value under the root is at least 2A, so it stays positive.
                const float P = powf ((A * A + 1.0f) / q - (A - 1.0f) * (A - 1.0f), 0.5f);
                omegaRamp.setTargetValue (2.0f * frequency / sampleRate);
                qRamp.setTargetValue (P);
                gainRamp.setTargetValue (A);
            }
            else if (type >= 3 && type <= 7)
            {
                omegaRamp.setTargetValue (2.0f * frequency / sampleRate);
                qRamp.setTargetValue (q);
            }
        }

        float processSample (float x)
        {
            // All three ramps advance before the type is checked, so a silent unit keeps gliding
            // and comes back at the point its ramps have reached.
            const float w = omegaRamp.getNextValue();
            const float A = gainRamp.getNextValue();
            const float P = qRamp.getNextValue();

            // Returns before the history is touched: x1 to y2 keep their values through the
            // silence, and the next valid type continues from them.
            if (type < 0 || type > 7)
                return 0.0f;

            const float theta = w * 0.5f;
            const float s = sinf (theta);
            const float c = cosf (theta);
            float a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;

            if (type == 0)
            {
                // Dividing by A here and multiplying by A * A in b0 and b2 gives the usual alpha /
                // A and alpha * A. The grouping matters, because another order of the same
                // operations can round differently and break the bit comparison.
                const float alpha = s / (2.0f * A * P);
                a0 = 1.0f + alpha;  a1 = -2.0f * c;  a2 = 1.0f - alpha;
                b0 = 1.0f + alpha * (A * A);  b1 = -2.0f * c;  b2 = 1.0f - alpha * (A * A);
            }
            else if (type == 1)
            {
                const float beta = s * P;
                a0 = (A + 1.0f) - (A - 1.0f) * c + beta;
                a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * c);
                a2 = (A + 1.0f) - (A - 1.0f) * c - beta;
                b0 = A * ((A + 1.0f) + (A - 1.0f) * c + beta);
                b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * c);
                b2 = A * ((A + 1.0f) + (A - 1.0f) * c - beta);
            }
            else if (type == 2)
            {
                const float beta = s * P;
                a0 = (A + 1.0f) + (A - 1.0f) * c + beta;
                a1 = -2.0f * ((A - 1.0f) + (A + 1.0f) * c);
                a2 = (A + 1.0f) + (A - 1.0f) * c - beta;
                b0 = A * ((A + 1.0f) - (A - 1.0f) * c + beta);
                b1 = 2.0f * A * ((A - 1.0f) - (A + 1.0f) * c);
                b2 = A * ((A + 1.0f) - (A - 1.0f) * c - beta);
            }
            else
            {
                // A is not used for these types, so a gain ramp left over from a peaking or shelf
                // setting has no effect on them.
                const float alpha = s / (2.0f * P);
                a0 = 1.0f + alpha;  a1 = -2.0f * c;  a2 = 1.0f - alpha;

                if (type == 3)      { b0 = (1.0f - c) / 2.0f;  b1 = 1.0f - c;     b2 = (1.0f - c) / 2.0f; }
                else if (type == 4) { b0 = (1.0f + c) / 2.0f;  b1 = -(1.0f + c);  b2 = (1.0f + c) / 2.0f; }
                else if (type == 5) { b0 = s / 2.0f;           b1 = 0.0f;         b2 = -s / 2.0f; }
                else if (type == 6) { b0 = 1.0f;               b1 = -2.0f * c;    b2 = 1.0f; }
                else                { b0 = 1.0f - alpha;       b1 = -2.0f * c;    b2 = 1.0f + alpha; }
            }

            // Multiplying by the rounded reciprocal can give other last bits than dividing each
            // coefficient by a0, so this step must stay as it is.
            const float invA0 = 1.0f / a0;
            a1 *= invA0;  a2 *= invA0;  b0 *= invA0;  b1 *= invA0;  b2 *= invA0;

            const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The older value is saved before the newer one overwrites it. The history holds plain
            // input and output samples, not values scaled by coefficients, so it stays usable when
            // the type, the rate or a coefficient changes.
            x2 = x1;  x1 = x;  y2 = y1;  y1 = y;
            return y;
        }
    };

    // |H| of the published cookbook filter at `omega` radians per sample, in double precision.
    // w0 is the corner or centre in radians per sample; q is the slope S for the shelves.
    double cookbookGain (int type, double w0, double q, double gainDb, double omega)
    {
        const double A = std::pow (10.0, gainDb / 40.0);
        const double cs = std::cos (w0), sn = std::sin (w0);
        const double alpha = sn / (2.0 * q);
        // Turns the slope into the shelf's alpha. Multiplied by 2 * sqrt(A) below, it equals
        // sin(w0) times the P of ReferenceBiquad, so the two formulas describe the same filter
        // although they are written differently.
        const double shelfAlpha = sn / 2.0 * std::sqrt ((A + 1.0 / A) * (1.0 / q - 1.0) + 2.0);
        const double twoSqrtAAlpha = 2.0 * std::sqrt (A) * shelfAlpha;
        double b0 = 0, b1 = 0, b2 = 0, a0 = 0, a1 = 0, a2 = 0;

        switch (type)
        {
            case 0: b0 = 1 + alpha * A; b1 = -2 * cs; b2 = 1 - alpha * A; a0 = 1 + alpha / A; a1 = -2 * cs; a2 = 1 - alpha / A; break;
            case 1:
                b0 = A * ((A + 1) + (A - 1) * cs + twoSqrtAAlpha);
                b1 = -2 * A * ((A - 1) + (A + 1) * cs);
                b2 = A * ((A + 1) + (A - 1) * cs - twoSqrtAAlpha);
                a0 = (A + 1) - (A - 1) * cs + twoSqrtAAlpha;
                a1 = 2 * ((A - 1) - (A + 1) * cs);
                a2 = (A + 1) - (A - 1) * cs - twoSqrtAAlpha;
                break;
            case 2:
                b0 = A * ((A + 1) - (A - 1) * cs + twoSqrtAAlpha);
                b1 = 2 * A * ((A - 1) - (A + 1) * cs);
                b2 = A * ((A + 1) - (A - 1) * cs - twoSqrtAAlpha);
                a0 = (A + 1) + (A - 1) * cs + twoSqrtAAlpha;
                a1 = -2 * ((A - 1) + (A + 1) * cs);
                a2 = (A + 1) + (A - 1) * cs - twoSqrtAAlpha;
                break;
            case 3: b0 = (1 - cs) / 2; b1 = 1 - cs; b2 = (1 - cs) / 2; a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha; break;
            case 4: b0 = (1 + cs) / 2; b1 = -(1 + cs); b2 = (1 + cs) / 2; a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha; break;
            // The gain at the centre of this band pass equals q, not 1. The unity cases in the
            // list hold because they use q = 1.
            case 5: b0 = q * alpha; b1 = 0; b2 = -q * alpha; a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha; break;
            case 6: b0 = 1; b1 = -2 * cs; b2 = 1; a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha; break;
            case 7: b0 = 1 - alpha; b1 = -2 * cs; b2 = 1 + alpha; a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha; break;
            default: return 0.0;
        }

        // z1 stands for a delay of one sample at the tested frequency, and z2 for two. Putting
        // them into the transfer function gives the exact steady-state gain, with no signal run
        // through a filter.
        const std::complex<double> z1 = std::polar (1.0, -omega), z2 = z1 * z1;
        return std::abs ((b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2));
    }

    // A unit at its targets, with no glide running.
    BiquadUnit settledUnit (int type, float frequency, float q, float gainDb, float rate = 44100.0f)
    {
        BiquadUnit unit;
        unit.setType (type);
        unit.setParams (frequency, q, gainDb);
        // Must follow the setters: setParams on its own would leave the unit gliding, while
        // prepare puts the ramps on their targets.
        unit.prepare (rate);
        return unit;
    }

    bool anyRampMoving (const BiquadUnit& unit)
    {
        return unit.getOmegaRamp().isSmoothing() || unit.getQRamp().isSmoothing() || unit.getGainRamp().isSmoothing();
    }

    struct ResponseCase
    {
        const char* name;
        int type;
        float frequency;
        float q;
        float gainDb;
        double omegaOverW0;       // where the response is measured, relative to the corner or centre
        int previousType = -1;    // run the unit as this type first (-1: start fresh)
    };

    // Keeps the listed test names readable instead of a byte dump.
    void PrintTo (const ResponseCase& rc, std::ostream* os) { *os << rc.name; }

    class BiquadResponse : public testing::TestWithParam<ResponseCase> {};
}

TEST_P (BiquadResponse, settledSineMatchesTheCookbookResponse)
{
    const auto& tc = GetParam();
    constexpr float rate = 44100.0f;
    BiquadUnit unit;

    if (tc.previousType >= 0)
    {
        // Run as another type first; the switch then glides Q or P before the sine settles.
        unit.setType (tc.previousType);
        // prepare is not called on this path, so the unit runs at its default rate of 44100, the
        // same as rate. The 2000 noise samples outlast the 440-sample glide, so the earlier type
        // has settled and left real history behind.
        unit.setParams (1500.0f, 0.5f, 6.0f);
        DspTestSignals::Noise noise;

        for (int i = 0; i < 2000; ++i)
            unit.processSample (noise.next (0.5f));

        // The old type's state must not leak into the new response. After the shelf with q = 0.5
        // and 6 dB, the Q ramp stands at P = 2.41 and has to glide to 0.7 for the all pass; after
        // the peak, the gain ramp keeps A = 1.41, which the band pass must ignore.
        unit.setType (tc.type);
        unit.setParams (tc.frequency, tc.q, tc.gainDb);
    }
    else
    {
        unit = settledUnit (tc.type, tc.frequency, tc.q, tc.gainDb, rate);
    }

    const double w0 = tc.frequency / rate;   // the frequency is angular: the angle per sample is f / rate
    // For peakBelowCentre this is 4000 / 44100 * 0.5, about 0.045 radians per sample.
    const double omega = w0 * tc.omegaOverW0;
    const double measured = DspTestSignals::measureSineGain ([&] (float x) { return unit.processSample (x); }, omega);
    const double expected = cookbookGain (tc.type, w0, tc.q, tc.gainDb, omega);

    // The relative part allows 0.2 percent, and the fixed part keeps the test meaningful where the
    // expected gain is close to zero, as at the notch centre. For a 12 dB peak, expected is 3.98
    // and the margin about 0.008.
    EXPECT_NEAR (measured, expected, expected * 0.002 + 2.0e-4)
        << "measured " << 20.0 * std::log10 (measured) << " dB, cookbook " << 20.0 * std::log10 (expected) << " dB";
}

INSTANTIATE_TEST_SUITE_P (AllTypes, BiquadResponse, testing::Values (
    ResponseCase { "defaultPeakCutsTenDbAtItsCentre", 0, 250.0f, 2.0f, -10.0f, 1.0 },
    ResponseCase { "peakBelowCentre", 0, 4000.0f, 0.7f, 12.0f, 0.5 },
    ResponseCase { "peakAtCentre", 0, 4000.0f, 0.7f, 12.0f, 1.0 },
    ResponseCase { "peakAboveCentre", 0, 4000.0f, 0.7f, 12.0f, 2.0 },
    ResponseCase { "highShelfBelowCorner", 1, 4000.0f, 1.0f, 9.0f, 0.3 },
    ResponseCase { "highShelfAtCorner", 1, 4000.0f, 1.0f, 9.0f, 1.0 },
    ResponseCase { "highShelfAboveCorner", 1, 4000.0f, 1.0f, 9.0f, 3.0 },
    ResponseCase { "gentleHighShelfCut", 1, 20000.0f, 0.5f, -6.0f, 1.5 },
    ResponseCase { "lowShelfBelowCorner", 2, 4000.0f, 1.0f, 9.0f, 0.3 },
    ResponseCase { "lowShelfAtCorner", 2, 4000.0f, 1.0f, 9.0f, 1.0 },
    ResponseCase { "lowShelfAboveCorner", 2, 4000.0f, 0.1f, -12.0f, 3.0 },
    ResponseCase { "lowPassPassband", 3, 8000.0f, 0.7071f, 0.0f, 0.5 },
    ResponseCase { "lowPassCorner", 3, 8000.0f, 0.7071f, 0.0f, 1.0 },
    ResponseCase { "lowPassStopband", 3, 8000.0f, 0.7071f, 0.0f, 3.0 },
    ResponseCase { "resonantLowPassPeaksAtQ", 3, 8000.0f, 4.0f, 0.0f, 1.0 },
    ResponseCase { "highPassStopband", 4, 8000.0f, 0.7071f, 0.0f, 0.3 },
    ResponseCase { "highPassCorner", 4, 8000.0f, 0.7071f, 0.0f, 1.0 },
    ResponseCase { "highPassPassband", 4, 8000.0f, 0.7071f, 0.0f, 2.0 },
    ResponseCase { "bandPassUnityAtCentre", 5, 6000.0f, 1.0f, 0.0f, 1.0 },
    ResponseCase { "bandPassSkirt", 5, 6000.0f, 1.0f, 0.0f, 0.4 },
    ResponseCase { "bandPassUnityAfterPeaking", 5, 6000.0f, 1.0f, 0.0f, 1.0, 0 },
    ResponseCase { "notchRemovesCentre", 6, 6000.0f, 2.0f, 0.0f, 1.0 },
    ResponseCase { "notchPassesAway", 6, 6000.0f, 2.0f, 0.0f, 2.0 },
    ResponseCase { "allPassLow", 7, 6000.0f, 0.7f, 0.0f, 0.3 },
    ResponseCase { "allPassCentre", 7, 6000.0f, 0.7f, 0.0f, 1.0 },
    ResponseCase { "allPassHigh", 7, 6000.0f, 0.7f, 0.0f, 3.0 },
    ResponseCase { "allPassUnityAfterShelf", 7, 6000.0f, 0.7f, 0.0f, 2.0, 1 }),
    [] (const testing::TestParamInfo<ResponseCase>& caseInfo) { return std::string (caseInfo.param.name); });

// At 0 dB A is 1, so the A - 1 terms vanish and each b coefficient equals the matching a
// coefficient. The filter then passes its input through, and what remains is rounding error, hence
// a small limit instead of exact equality.
TEST (BiquadUnit, zeroDecibelEqualiserTypesLeaveTheSignalUnchanged)
{
    for (int type : { 0, 1, 2 })
    {
        auto unit = settledUnit (type, 4000.0f, 0.5f, 0.0f);
        DspTestSignals::Noise noise;
        float worst = 0.0f;

        for (int i = 0; i < 20000; ++i)
        {
            const float x = noise.next();
            worst = std::max (worst, std::abs (unit.processSample (x) - x));
        }

        EXPECT_LT (worst, 1.0e-5f) << "type " << type;
    }
}

TEST (BiquadUnit, newUnitIsTheDefaultPeakingFilterFromTheFirstSample)
{
    BiquadUnit unit;
    ReferenceBiquad reference;
    DspTestSignals::Noise noise;

    EXPECT_FALSE (anyRampMoving (unit));
    // The default settings as ramp values: 2 * 250 / 44100 = 0.011338, q = 2 and 10^(-10/40) =
    // 0.56234.
    EXPECT_FLOAT_EQ (unit.getOmegaRamp().getCurrentValue(), 0.011337868f);
    EXPECT_FLOAT_EQ (unit.getQRamp().getCurrentValue(), 2.0f);
    EXPECT_FLOAT_EQ (unit.getGainRamp().getCurrentValue(), 0.56234133f);

    for (int i = 0; i < 1000; ++i)
    {
        const float x = noise.next();
        ASSERT_EQ (bitsOf (unit.processSample (x)), bitsOf (reference.processSample (x))) << "sample " << i;
    }

    EXPECT_FALSE (anyRampMoving (unit));
}

TEST (BiquadUnit, glidesLastExactlyTenMillisecondsAndLandOnTheTarget)
{
    // The lengths are written out instead of computed, so a change in how the unit rounds 10 ms
    // shows up here. Each is one less than the round figure, such as 479 instead of 480 at 48 kHz.
    struct RateCase { float rate; int rampLength; };

    for (const auto rc : { RateCase { 44100.0f, 440 }, RateCase { 48000.0f, 479 }, RateCase { 88200.0f, 881 },
                           RateCase { 96000.0f, 959 }, RateCase { 192000.0f, 1919 } })
    {
        auto unit = settledUnit (0, 4000.0f, 1.0f, 3.0f, rc.rate);

        // Hosts and listeners may send unchanged values, and these must not restart a ramp.
        unit.setParams (4000.0f, 1.0f, 3.0f);
        EXPECT_FALSE (anyRampMoving (unit)) << "the same settings again restarted a glide at " << rc.rate;

        unit.setParams (9000.0f, 0.3f, -7.0f);
        const auto& target = unit.getSettings();

        // Starts at 1, so it stops one sample short of the full length: 439 samples at 44100. The
        // ramps must still be moving here and must stop on the next sample.
        for (int i = 1; i < rc.rampLength; ++i)
            unit.processSample (0.0f);

        EXPECT_TRUE (unit.getOmegaRamp().isSmoothing()) << rc.rate;
        EXPECT_NE (unit.getOmegaRamp().getCurrentValue(), target.omegaTarget) << rc.rate;

        unit.processSample (0.0f);
        EXPECT_FALSE (anyRampMoving (unit)) << rc.rate;
        // Exact comparison is possible because the last step sets the ramp to its target instead
        // of adding one more increment, so no summed rounding error remains.
        EXPECT_EQ (unit.getOmegaRamp().getCurrentValue(), 2.0f * 9000.0f / rc.rate) << rc.rate;
        EXPECT_EQ (unit.getQRamp().getCurrentValue(), 0.3f) << rc.rate;
        EXPECT_EQ (unit.getGainRamp().getCurrentValue(), std::pow (10.0f, -7.0f / 40.0f)) << rc.rate;
    }
}

// The ramp starts at 0.1814 and heads for 0.3628. After 100 of 440 steps it has reached about
// 0.2226, and the new target of 0.0907 must be approached from there in 440 new steps of about
// -0.0003, not in the 340 that were left.
TEST (BiquadUnit, changeDuringAGlideStartsAFullGlideFromWhereItWas)
{
    auto unit = settledUnit (3, 4000.0f, 1.0f, 0.0f);
    unit.setParams (8000.0f, 1.0f, 0.0f);

    for (int i = 0; i < 100; ++i)
        unit.processSample (0.0f);

    const float reached = unit.getOmegaRamp().getCurrentValue();
    unit.setParams (2000.0f, 1.0f, 0.0f);
    const float target = 2.0f * 2000.0f / 44100.0f;

    unit.processSample (0.0f);
    EXPECT_FLOAT_EQ (unit.getOmegaRamp().getCurrentValue(), reached + (target - reached) / 440.0f);

    // These 438 samples and the one before make 439, so the glide must end on the single sample
    // that follows.
    for (int i = 1; i < 439; ++i)
        unit.processSample (0.0f);

    EXPECT_TRUE (unit.getOmegaRamp().isSmoothing());
    unit.processSample (0.0f);
    EXPECT_EQ (unit.getOmegaRamp().getCurrentValue(), target);
    EXPECT_FALSE (unit.getOmegaRamp().isSmoothing());
}

TEST (BiquadUnit, prepareJumpsToTheNewRateAndKeepsTheFilterRinging)
{
    BiquadUnit unit;
    ReferenceBiquad reference;

    reference.setParams (3000.0f, 4.0f, 12.0f);
    // Starts a 440-sample glide, of which only 51 samples are run before prepare. The jump to the
    // new rate's values therefore happens in mid-glide.
    unit.setParams (3000.0f, 4.0f, 12.0f);
    unit.processSample (1.0f);
    reference.processSample (1.0f);

    // Silence after the single impulse leaves only the filter's own ringing in the history.
    for (int i = 0; i < 50; ++i)
    {
        unit.processSample (0.0f);
        reference.processSample (0.0f);
    }

    unit.prepare (48000.0f);
    reference.prepare (48000.0f);

    EXPECT_FALSE (anyRampMoving (unit));
    // The target is worked out again for the new rate: 6000 / 48000 = 0.125, where it was 0.136 at
    // 44100.
    EXPECT_EQ (unit.getOmegaRamp().getCurrentValue(), 2.0f * 3000.0f / 48000.0f);
    EXPECT_EQ (unit.getSettings().sampleRate, 48000.0f);

    // With cleared history a zero input would give exactly 0.
    const float ringing = unit.processSample (0.0f);
    EXPECT_NE (ringing, 0.0f);
    EXPECT_EQ (bitsOf (ringing), bitsOf (reference.processSample (0.0f)));
}

TEST (BiquadUnit, unknownTypeIsSilentWhileItsRampsKeepMoving)
{
    // The values just outside the valid range of 0 to 7, one on each side.
    for (int badType : { 8, -1 })
    {
        auto unit = settledUnit (0, 4000.0f, 1.0f, 6.0f);
        // Sets the ramps moving before the type becomes invalid; a settled unit would have no
        // movement left to check.
        unit.setParams (8000.0f, 2.0f, -6.0f);
        const auto before = unit.getSettings();

        unit.setType (badType);
        // With an unknown type there is no formula to turn these values into targets, so the three
        // targets must stay as they were.
        unit.setParams (500.0f, 0.2f, 3.0f);
        EXPECT_EQ (unit.getSettings().omegaTarget, before.omegaTarget) << badType;
        EXPECT_EQ (unit.getSettings().qTarget, before.qTarget) << badType;
        EXPECT_EQ (unit.getSettings().gainTarget, before.gainTarget) << badType;

        const float start = unit.getOmegaRamp().getCurrentValue();

        for (int i = 0; i < 100; ++i)
            EXPECT_EQ (unit.processSample (0.7f), 0.0f) << badType;

        EXPECT_NE (unit.getOmegaRamp().getCurrentValue(), start) << badType;
    }
}

TEST (BiquadUnit, switchingLowPassToHighPassAppliesAtOnce)
{
    auto unit = settledUnit (3, 8000.0f, 0.7071f, 0.0f);
    const auto before = unit.getSettings();

    // Both types take the frequency and q in the same form, so the targets stay equal and no glide
    // starts; only the coefficient formula changes.
    unit.setType (4);

    EXPECT_FALSE (anyRampMoving (unit));
    EXPECT_EQ (unit.getSettings().omegaTarget, before.omegaTarget);
    EXPECT_EQ (unit.getSettings().qTarget, before.qTarget);
    EXPECT_EQ (unit.getSettings().gainTarget, before.gainTarget);

    // No settling time: a high pass blocks the low tone straight away.
    const double gain = DspTestSignals::measureSineGain ([&] (float x) { return unit.processSample (x); },
                                                         8000.0 / 44100.0 * 0.1, 0);
    // The tone lies at a tenth of the corner frequency, where a second-order high pass lets
    // through about 0.1 squared, or 0.01.
    EXPECT_LT (gain, 0.02);
}

TEST (BiquadUnit, keptCoefficientsGiveTheSameBitsAsThePerSampleFormula)
{
    BiquadUnit unit;
    ReferenceBiquad reference;
    DspTestSignals::Noise noise (7u);

    // Glides starting, ending and interrupted, of every value or of the gain or Q alone (the
    // sine and cosine are then kept); shelf to peak switches (Q glides to P and back);
    // an unknown type; rate changes, including one so low that the ramps jump.
    const std::vector<std::pair<int, std::function<void()>>> events {
        { 300,   [&] { unit.setParams (4000.0f, 0.7f, 6.0f);    reference.setParams (4000.0f, 0.7f, 6.0f); } },
        { 600,   [&] { unit.setParams (6000.0f, 1.5f, -3.0f);   reference.setParams (6000.0f, 1.5f, -3.0f); } },
        { 1100,  [&] { unit.setParams (6000.0f, 1.5f, 8.0f);    reference.setParams (6000.0f, 1.5f, 8.0f); } },
        { 1500,  [&] { unit.setType (1);                         reference.setType (1); } },
        { 1700,  [&] { unit.setParams (3000.0f, 0.5f, 9.0f);    reference.setParams (3000.0f, 0.5f, 9.0f); } },
        { 2600,  [&] { unit.setType (2);                         reference.setType (2); } },
        { 3500,  [&] { unit.setType (3);                         reference.setType (3); } },
        { 3600,  [&] { unit.setParams (12000.0f, 4.0f, 9.0f);   reference.setParams (12000.0f, 4.0f, 9.0f); } },
        { 4100,  [&] { unit.setParams (12000.0f, 1.0f, 9.0f);   reference.setParams (12000.0f, 1.0f, 9.0f); } },
        { 4500,  [&] { unit.setType (4);                         reference.setType (4); } },
        { 5000,  [&] { unit.setType (8);                         reference.setType (8); } },
        { 5200,  [&] { unit.setParams (2000.0f, 1.0f, 0.0f);    reference.setParams (2000.0f, 1.0f, 0.0f); } },
        { 5400,  [&] { unit.setType (5);                         reference.setType (5); } },
        { 6000,  [&] { unit.setType (6);                         reference.setType (6); } },
        { 6500,  [&] { unit.setType (7);                         reference.setType (7); } },
        { 7000,  [&] { unit.prepare (48000.0f);                  reference.prepare (48000.0f); } },
        { 7500,  [&] { unit.setType (0); unit.setParams (800.0f, 0.3f, -12.0f);
                       // The reference gets the two calls in the same order as the unit, since
                       // each of them updates the targets.
                       reference.setType (0); reference.setParams (800.0f, 0.3f, -12.0f); } },
        { 8000,  [&] { auto s = unit.getSettings(); s.setType (2); s.setParams (5000.0f, 0.9f, 4.0f); unit.applySettings (s);
                       // Sets the fields directly and updates the targets once, to match
                       // applySettings, which hands the unit one finished set of values.
                       reference.type = 2; reference.frequency = 5000.0f; reference.q = 0.9f; reference.gainDb = 4.0f;
                       reference.updateTargets(); } },
        { 8900,  [&] { unit.setParams (7000.0f, 0.6f, -2.0f);   reference.setParams (7000.0f, 0.6f, -2.0f); } },
        { 9000,  [&] { unit.prepare (44100.0f);                  reference.prepare (44100.0f); } },
        { 9500,  [&] { unit.prepare (60.0f);                     reference.prepare (60.0f); } },
        { 9600,  [&] { unit.setParams (1.0f, 0.6f, 5.0f);       reference.setParams (1.0f, 0.6f, 5.0f); } },
        { 9700,  [&] { unit.prepare (44100.0f);                  reference.prepare (44100.0f); } },
        { 9800,  [&] { unit.setType (0); unit.setParams (250.0f, 2.0f, -10.0f);
                       reference.setType (0); reference.setParams (250.0f, 2.0f, -10.0f); } },
    };

    // Index of the next event. The list must stay sorted by sample number: an event whose sample
    // has already passed would never match and would hold back all those after it.
    size_t next = 0;
    int settledSamples = 0;

    for (int n = 0; n < 12000; ++n)
    {
        // Events run before the sample with their number is filtered, so the unit and the
        // reference change between the same two samples.
        while (next < events.size() && events[next].first == n)
            events[next++].second();

        // Counted before the sample is processed, so it tells whether this sample starts with all
        // three ramps at rest.
        settledSamples += anyRampMoving (unit) ? 0 : 1;
        const float x = noise.next (0.5f);
        ASSERT_EQ (bitsOf (unit.processSample (x)), bitsOf (reference.processSample (x))) << "sample " << n;
    }

    EXPECT_GT (settledSamples, 4000);   // the kept coefficients were really in use
}

// The filter feeds its output back, so one NaN or infinity stays in the history and spoils every
// later sample until clearNonFiniteState removes it. The call reports whether it cleared anything,
// and it must leave finite history alone.
TEST (BiquadUnit, recoversFromANonFiniteInputSample)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
    {
        auto unit = settledUnit (0, 4000.0f, 1.0f, 6.0f);
        DspTestSignals::Noise noise;

        for (int i = 0; i < 100; ++i)
            unit.processSample (noise.next());

        EXPECT_FALSE (unit.clearNonFiniteState()) << "finite history was cleared";

        unit.processSample (bad);

        for (int i = 0; i < 100; ++i)
            unit.processSample (noise.next());

        EXPECT_FALSE (std::isfinite (unit.processSample (0.1f))) << "one bad sample should poison an uncleared unit";

        EXPECT_TRUE (unit.clearNonFiniteState()) << bad;
        // A second call finds finite history and has nothing left to do.
        EXPECT_FALSE (unit.clearNonFiniteState()) << bad;

        // A cleared unit must match a newly settled one bit for bit, which shows that the whole
        // history was reset and that the ramps and coefficients were not damaged by the bad
        // sample.
        auto fresh = settledUnit (0, 4000.0f, 1.0f, 6.0f);

        for (int i = 0; i < 200; ++i)
        {
            const float x = noise.next();
            ASSERT_EQ (bitsOf (unit.processSample (x)), bitsOf (fresh.processSample (x))) << bad << " sample " << i;
        }
    }
}

TEST (BiquadUnit, prepareWithoutAUsableRateChangesNothing)
{
    for (const float badRate : { 0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        auto unit = settledUnit (2, 4000.0f, 1.0f, 6.0f, 48000.0f);
        // The copy takes the same steps except for the prepare call, so any effect of that call
        // shows up as a difference between the two.
        auto untouched = unit;
        // A glide is started first because a prepare that took effect would end it at once, which
        // a settled unit could not show.
        unit.setParams (5000.0f, 1.0f, 6.0f);
        untouched.setParams (5000.0f, 1.0f, 6.0f);

        unit.prepare (badRate);

        EXPECT_EQ (unit.getSettings().sampleRate, 48000.0f);
        EXPECT_TRUE (unit.getOmegaRamp().isSmoothing()) << "the glide was cut short by " << badRate;

        DspTestSignals::Noise noise;

        // 1000 samples cover the whole 479-sample glide and the settled stretch after it.
        for (int i = 0; i < 1000; ++i)
        {
            const float x = noise.next();
            ASSERT_EQ (bitsOf (unit.processSample (x)), bitsOf (untouched.processSample (x))) << badRate;
        }
    }
}

TEST (BiquadUnit, settingsBuiltElsewhereActLikeTheSetters)
{
    auto viaSetters = settledUnit (0, 4000.0f, 1.0f, 6.0f);
    auto viaSettings = viaSetters;
    DspTestSignals::Noise noise;

    // Fills both histories with the same signal, so that an applySettings that cleared or replaced
    // the history would be noticed below.
    for (int i = 0; i < 300; ++i)
    {
        const float x = noise.next();
        viaSetters.processSample (x);
        viaSettings.processSample (x);
    }

    // Built from a copy, as the listener's thread would, then taken whole; the history stays.
    auto spare = viaSettings.getSettings();
    // These calls change only the copy; viaSettings keeps its old targets until applySettings
    // takes the finished set.
    spare.setType (1);
    spare.setParams (9000.0f, 0.8f, -4.0f);
    viaSettings.applySettings (spare);

    viaSetters.setType (1);
    viaSetters.setParams (9000.0f, 0.8f, -4.0f);

    // Runs well past the 440-sample glide, so both the way to the new targets and the settled
    // filter are compared.
    for (int i = 0; i < 1000; ++i)
    {
        const float x = noise.next();
        ASSERT_EQ (bitsOf (viaSettings.processSample (x)), bitsOf (viaSetters.processSample (x))) << i;
    }
}
