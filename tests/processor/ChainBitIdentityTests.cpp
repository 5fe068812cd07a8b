/*
 * Two processors get identical parameter changes, prepare calls and input; one renders with
 * processBlock, the other with a reference loop that takes each frame through the same units one
 * sample at a time. Audio is compared after each block together with the input, output and
 * compressor meters. Filter memory, ramps, the delay ring and meters carry over between blocks, so
 * both processors must see the same calls in the same order from construction on. A parameter set
 * on one alone would make them drift apart for good.
 */
#include "ChainTestSupport.h"
#include "dsp/DspTestSignals.h"

#include <cmath>
#include <limits>

// processBlock runs the chain stage by stage over stretches of frames, both channels at once; it
// must give exactly what the stages give when each sample passes them one after the other, as
// the stages are listed, with every unit's plain per-sample code.
namespace
{
    // Rises to a peak at once, falls by decay per sample, 0 below 0.001, at most 1.
    float followPeak (float peak, float level, float decay)
    {
        // A fall is not held up by the level: peak 0.5, level 0.48 and decay 0.9 give 0.45, and a
        // next level of 0.48 lifts it again. A NaN level fails the comparison, so the peak just
        // decays and never turns NaN.
        peak = level >= peak ? level : peak * decay;

        if (peak < 0.001f)
            peak = 0.0f;

        // An infinite level lands here too and leaves a peak of 1, from which the decay can go on.
        if (peak > 1.0f)
            peak = 1.0f;

        return peak;
    }

    // The chain sample by sample on a processor's own units, ramps, delay ring and meters.
    void processSampleBySample (QuillonAudioProcessor& p, float* left, float* right, int numSamples)
    {
        // The hand-over and the per-block clean-up, as processBlock does them before its samples.
        juce::AudioBuffer<float> noSamples (2, 0);
        juce::MidiBuffer midi;
        // Must run once per call, before the switches are read and before any ramp moves, because
        // the loop below takes no pending settings itself.
        p.processBlock (noSamples, midi);

        auto on = [&p] (const char* id) { return p.parameters.getRawParameterValue (id)->load() > 0.5f; };
        const bool eq = on (ParamID::eqSwitch), drive = on (ParamID::driveSwitch), filter = on (ParamID::filterSwitch);
        const bool comp = on (ParamID::compSwitch), separation = on (ParamID::separationSwitch);
        const bool delay = on (ParamID::separationDouble), limit = on (ParamID::limitSwitch), power = on (ParamID::power);

        for (int i = 0; i < numSamples; ++i)
        {
            // All three ramps step on every frame, even with the power off, where only the input
            // gain is heard. Moving this into the power branch would leave them behind those of
            // the block version.
            const float gIn = p.inputGain.getNextValue(), gOut = p.outputGain.getNextValue(), m = p.mixAmount.getNextValue();
            float l = left[i] * gIn, r = right[i] * gIn;

            if (power)
            {
                // The dry signal is taken after the input gain, so the mix further down blends two
                // signals that both carry it.
                const float dryL = l, dryR = r;
                p.inputPeak[0] = followPeak (p.inputPeak[0], std::abs (l), p.meterDecay);
                p.inputPeak[1] = followPeak (p.inputPeak[1], std::abs (r), p.meterDecay);
                p.inputLevel[0] = p.inputPeak[0];
                p.inputLevel[1] = p.inputPeak[1];

                if (separation)
                {
                    if (delay)
                    {
                        // Only the left channel is delayed. The slot read lies ahead of the one
                        // written, so it holds an older sample: with a ring of 10 and delaySamples
                        // 3 it was written 7 frames ago. One subtraction is enough to wrap as long
                        // as delaySamples does not exceed the ring length.
                        p.delayBuffer[(size_t) p.delayWriteIndex] = l;
                        int readIndex = p.delayWriteIndex + p.delaySamples;

                        if (readIndex >= p.delayRingLength)
                            readIndex -= p.delayRingLength;

                        l = p.delayBuffer[(size_t) readIndex];

                        if (++p.delayWriteIndex >= p.delayRingLength)
                            p.delayWriteIndex = 0;
                    }

                    // With both gains at 1 the pair comes back as it was: 0.6 and 0.2 give mid 0.8
                    // and side 0.4, then 0.6 and 0.2 again. These two ramps step only while
                    // separation and power are on.
                    const float mid = (l + r) * p.midGain.getNextValue();
                    const float side = (l - r) * p.sideGain.getNextValue();
                    l = (mid + side) * 0.5f;
                    r = (mid - side) * 0.5f;
                }

                if (eq)
                {
                    // The list holds pointers because processSample advances the filters' memory,
                    // which has to stay in the processor. The bands run in series.
                    for (auto* band : { &p.eqBand1, &p.eqBand2, &p.eqBand3 })
                    {
                        l = (*band)[0].processSample (l);
                        r = (*band)[1].processSample (r);
                    }
                }

                if (drive)
                {
                    l = p.toneFilter[0].processSample (p.drive[0].processSample (l));
                    r = p.toneFilter[1].processSample (p.drive[1].processSample (r));
                }

                if (filter)
                {
                    l = p.passFilter[0].processSample (l);
                    r = p.passFilter[1].processSample (r);
                }

                if (comp)
                {
                    // One compressor serves both channels, told apart by the index. The meter
                    // gains are read after both calls, and keep their last values while the stage
                    // is off.
                    l = p.compressor.processSample (0, l);
                    r = p.compressor.processSample (1, r);
                    p.compMeterGain[0] = p.compressor.getMeterGain (0);
                    p.compMeterGain[1] = p.compressor.getMeterGain (1);
                }

                // Keep the arithmetic in this form: an algebraically equal one such as dry + m *
                // (l - dry) rounds differently and would break the exact comparison.
                l = ((1.0f - m) * dryL + m * l) * gOut;
                r = ((1.0f - m) * dryR + m * r) * gOut;

                if (limit)
                {
                    // This curve peaks at 1 for an input of 2 and folds back beyond it: 1 gives
                    // 0.8, 6 gives 0.6. An infinite input gives NaN.
                    l = l / (0.25f * (l * l) + 1.0f);
                    r = r / (0.25f * (r * r) + 1.0f);
                }

                p.outputPeak[0] = followPeak (p.outputPeak[0], std::abs (l), p.meterDecay);
                p.outputPeak[1] = followPeak (p.outputPeak[1], std::abs (r), p.meterDecay);
                p.outputLevel[0] = p.outputPeak[0];
                p.outputLevel[1] = p.outputPeak[1];
            }

            left[i] = l;
            right[i] = r;
        }
    }

    struct History
    {
        const char* name;
        double rate;
        double laterRate;     // prepareToPlay again part-way through, 0 for none
        bool switchesFlip;    // stages, the delay and the power switched now and then
        bool overloads;       // bursts far beyond full scale, and a non-finite sample
    };

    // GoogleTest finds this through the argument's namespace, so it has to stay beside History;
    // without it a failure would print the struct's bytes.
    void PrintTo (const History& h, std::ostream* os) { *os << h.name; }

    // One parameter of every group moves each block, as drawn automation does; types change now
    // and then, the compressor's through the slots that select none of its types as well.
    const char* const automated[] = { ParamID::eqFreq1, ParamID::eqQ2, ParamID::eqLevel3, ParamID::driveAmount,
                                      ParamID::driveTone, ParamID::filterCut, ParamID::filterRes, ParamID::compAmount,
                                      ParamID::separationAmount, ParamID::input, ParamID::output, ParamID::mix };
    const char* const switches[] = { ParamID::eqSwitch, ParamID::driveSwitch, ParamID::filterSwitch, ParamID::compSwitch,
                                     ParamID::separationSwitch, ParamID::separationDouble, ParamID::limitSwitch, ParamID::power };
}

class ChainBitIdentity : public testing::TestWithParam<History>
{
protected:
    // Declared before the processors, so it exists before they are built and outlives them.
    TemporaryHome home;
    QuillonAudioProcessor stretches, samples;

    void set (const char* id, float value)
    {
        for (auto* p : { &stretches, &samples })
            p->parameters.getParameter (id)->setValueNotifyingHost (value);
    }

    void prepare (double rate)
    {
        for (auto* p : { &stretches, &samples })
            p->prepareToPlay (rate, 512);
    }
};

TEST_P (ChainBitIdentity, blocksGiveWhatTheStagesGiveSampleBySample)
{
    using DspTestSignals::bitsOf;
    using DspTestSignals::sameResult;

    const auto& h = GetParam();

    for (auto* id : switches)
        set (id, 1.0f);

    set (ParamID::compType, 3.0f / 19.0f);
    prepare (h.rate);

    DspTestSignals::Noise noise (17);
    juce::MidiBuffer midi;
    // Two seconds at the first rate, also for the histories that change it later.
    const int length = (int) h.rate * 2;
    int done = 0;

    for (int block = 0; done < length; ++block)
    {
        SCOPED_TRACE (testing::Message() << "block " << block << " at frame " << done);

        // The values stay within 0.15 and 0.85, and the offset k keeps the parameters out of step
        // with each other.
        for (int k = 0; k < (int) std::size (automated); ++k)
            set (automated[k], 0.5f + 0.35f * std::sin (0.07f * (float) block + (float) k));

        // Blocks 3, 10, 17 and 24 select compressor slots 15, 10, 5 and 0, then the cycle repeats;
        // slots above 5 select no type.
        if (block % 7 == 3)
        {
            set (ParamID::driveType, (float) (block / 7 % 3) * 0.5f);
            set (ParamID::filterType, (float) (block / 7 % 2));
            set (ParamID::compType, (float) (block * 5 % 20) / 19.0f);
        }

        if (h.switchesFlip && block % 5 == 2)
        {
            set (switches[(size_t) (block / 5) % std::size (switches)], (float) ((block / 5) % 2));
            // Written after the line above, so this decides the power: off at blocks 2, 47, 92 and
            // so on, and on again five blocks later.
            set (ParamID::power, block % 45 == 2 ? 0.0f : 1.0f);
        }

        // Applies to any block that starts within 1000 frames after the midpoint, so several
        // blocks in a row may prepare again.
        if (h.laterRate > 0.0 && done >= length / 2 && done - 1000 < length / 2)
            prepare (h.laterRate);

        const int sizes = (int) std::size (DspTestSignals::awkwardBlockSizes);
        // Every 23rd block asks for 4096 frames, far more than the 512 announced to prepareToPlay.
        // The minimum makes the last block end exactly at length.
        const int n = std::min (block % 23 == 22 ? 4096 : DspTestSignals::awkwardBlockSizes[block % sizes], length - done);
        std::vector<float> l ((size_t) n), r ((size_t) n);

        for (size_t i = 0; i < (size_t) n; ++i)
        {
            // The signals depend on the absolute frame, so they run on smoothly over block
            // borders. With overloads, frame 9500 is 500 into its period of 9000 and gets level 6;
            // without them it gets 0.5 or 0.001.
            const int t = done + (int) i;
            const float level = h.overloads && t % 9000 < 1500 ? 6.0f : t % 5000 < 2500 ? 0.5f : 0.001f;
            l[i] = noise.next (level) + 0.3f * std::sin (0.01f * (float) t);
            r[i] = level * std::sin (0.0031f * (float) t + 1.0f);
        }

        if (h.overloads && block == 40)
            l[0] = std::numeric_limits<float>::infinity();

        // The copies must be made before processBlock, since the buffer only refers to l and r and
        // is processed in place.
        auto expectedL = l, expectedR = r;
        float* channels[] = { l.data(), r.data() };
        juce::AudioBuffer<float> buffer (channels, 2, n);
        stretches.processBlock (buffer, midi);
        processSampleBySample (samples, expectedL.data(), expectedR.data(), n);

        for (size_t i = 0; i < (size_t) n; ++i)
        {
            // Stops at the first difference; as state carries over, the frames after it would
            // mostly repeat the same failure.
            ASSERT_TRUE (sameResult (l[i], expectedL[i])) << "left, frame " << done + (int) i << ": " << l[i] << " vs " << expectedL[i];
            ASSERT_TRUE (sameResult (r[i], expectedR[i])) << "right, frame " << done + (int) i << ": " << r[i] << " vs " << expectedR[i];
        }

        // The meters are published once per stretch; at the end of every block they must read
        // what publishing every sample leaves there.
        for (size_t ch = 0; ch < 2; ++ch)
        {
            ASSERT_EQ (bitsOf (stretches.inputLevel[ch]), bitsOf (samples.inputLevel[ch])) << "input level " << ch;
            ASSERT_EQ (bitsOf (stretches.outputLevel[ch]), bitsOf (samples.outputLevel[ch])) << "output level " << ch;
            ASSERT_EQ (bitsOf (stretches.compMeterGain[ch]), bitsOf (samples.compMeterGain[ch])) << "compressor meter " << ch;
        }

        done += n;
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P (Histories, ChainBitIdentity,
                          testing::Values (History { "at44100", 44100.0, 0.0, false, false },
                                           History { "at48000ThenAt96000", 48000.0, 96000.0, false, true },
                                           History { "at96000WithSwitchesFlipping", 96000.0, 0.0, true, false },
                                           History { "at22050ThenAt192000WithEverything", 22050.0, 192000.0, true, true }),
                          [] (const testing::TestParamInfo<History>& p) { return std::string (p.param.name); });
