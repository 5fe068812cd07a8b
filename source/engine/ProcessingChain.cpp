#include "PluginProcessor.h"

namespace
{
    using DspUnitHelpers::Pair;

    // The block goes through the chain in stretches of this many frames.
    constexpr int stretchLength = 128;

    bool isOn (const std::atomic<float>* switchValue) noexcept
    {
        return switchValue->load() > 0.5f;
    }

    // The meters rise to a peak at once, halve every 200 ms, stay within 0..1 and read 0 below
    // 0.001. Their tests nearly always go the same way from sample to sample, where a branch costs
    // less than working out both ways. The editor reads the levels every 80 ms, so they are
    // published once per stretch.
    struct Meters
    {
        std::array<float, 2>& peaks;
        std::array<std::atomic<float>, 2>& published;
        float decay;
        float left = peaks[0], right = peaks[1];

        void follow (float l, float r) noexcept
        {
            left = DspUnitHelpers::followPeak (left, std::abs (l), decay);
            right = DspUnitHelpers::followPeak (right, std::abs (r), decay);
        }

        void publish() noexcept
        {
            peaks = { left, right };
            published[0].store (left, std::memory_order_relaxed);
            published[1].store (right, std::memory_order_relaxed);
        }
    };

    // Input gain, into the stretch's frames and their dry copy, and the input meters.
    void takeInput (const float* l, const float* r, const float* gains, int n, float* frames, float* dry, Meters meters) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const float x = l[i] * gains[i], y = r[i] * gains[i];
            frames[2 * i] = dry[2 * i] = x;
            frames[2 * i + 1] = dry[2 * i + 1] = y;
            meters.follow (x, y);
        }

        meters.publish();
    }

    // Mid/side balance, with the left channel first delayed by 8 ms when the delay is on. A write
    // position beyond a ring that preparation has just shortened is used once more, then wraps.
    void separate (QuillonAudioProcessor& p, float* frames, int n, bool delayOn) noexcept
    {
        float midGains[stretchLength], sideGains[stretchLength];
        DspUnitHelpers::nextValues (p.midGain, midGains, n);
        DspUnitHelpers::nextValues (p.sideGain, sideGains, n);
        int writeIndex = p.delayWriteIndex;

        for (int i = 0; i < n; ++i)
        {
            float* const frame = frames + 2 * i;
            float x = frame[0];

            if (delayOn)
            {
                p.delayBuffer[(size_t) writeIndex] = x;
                int readIndex = writeIndex + p.delaySamples;

                if (readIndex >= p.delayRingLength)
                    readIndex -= p.delayRingLength;

                x = p.delayBuffer[(size_t) readIndex];

                if (++writeIndex >= p.delayRingLength)
                    writeIndex = 0;
            }

            const float mid = (x + frame[1]) * midGains[i];
            const float side = (x - frame[1]) * sideGains[i];
            frame[0] = (mid + side) * 0.5f;
            frame[1] = (mid - side) * 0.5f;
        }

        p.delayWriteIndex = writeIndex;
    }

    void compress (QuillonAudioProcessor& p, float* frames, int n) noexcept
    {
        auto& compressor = p.compressor;

        compressor.processFrames (frames, n);
        p.compMeterGain[0].store (compressor.getMeterGain (0), std::memory_order_relaxed);
        p.compMeterGain[1].store (compressor.getMeterGain (1), std::memory_order_relaxed);
    }

    // The dry side is the input after its gain, so Mix blends only the stages in and out.
    void mixAndGain (float* frames, const float* dry, const float* mix, const float* gains, int n) noexcept
    {
        const Pair one = Pair::both (1.0f);

        for (int i = 0; i < n; ++i)
        {
            const Pair m = Pair::both (mix[i]);
            const Pair x = ((one - m) * Pair::load (dry + 2 * i) + m * Pair::load (frames + 2 * i)) * Pair::both (gains[i]);
            x.store (frames + 2 * i);
        }
    }

    // Nearly linear for small input, 1 at 2, falling back beyond (4 gives 0.8). Every sample alike,
    // so the compiler takes four at a time.
    void limit (float* samples, int count) noexcept
    {
        for (int j = 0; j < count; ++j)
            samples[j] = samples[j] / (0.25f * (samples[j] * samples[j]) + 1.0f);
    }

    // Back into the host's buffer, with the output meters.
    void giveOutput (const float* frames, int n, float* l, float* r, Meters meters) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            l[i] = frames[2 * i];
            r[i] = frames[2 * i + 1];
            meters.follow (l[i], r[i]);
        }

        meters.publish();
    }
}

// The chain runs stage by stage over short stretches of the block rather than sample by sample,
// on the stretch's stereo frames (left and right side by side), so that every stage treats both
// channels at once and neighbouring filters go in one pass: every unit still sees the same
// samples in the same order, so the output is the same to the last bit, but the processor can
// overlap many samples instead of waiting for one sample to pass all ten filters before the next.
void QuillonAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    // A host may hand over a buffer without channels (an inactive bus); there is nothing to do.
    if (buffer.getNumChannels() < 2)
        return;

    float* const left = buffer.getWritePointer (0);
    float* const right = buffer.getWritePointer (1);
    const int numSamples = buffer.getNumSamples();

    const bool eqOn         = isOn (switchValues.eq);
    const bool driveOn      = isOn (switchValues.drive);
    const bool filterOn     = isOn (switchValues.filter);
    const bool compOn       = isOn (switchValues.comp);
    const bool separationOn = isOn (switchValues.separation);
    const bool delayOn      = isOn (switchValues.delay);
    const bool limitOn      = isOn (switchValues.limit);
    const bool powerOn      = isOn (switchValues.power);

    takePendingSettings();

    // A single non-finite sample would otherwise stay in a filter history or an envelope and
    // silence the chain for good.
    for (auto* units : { &eqBand1, &eqBand2, &eqBand3, &toneFilter, &passFilter })
        for (auto& unit : *units)
            unit.clearNonFiniteState();

    compressor.clearNonFiniteState();

    alignas (16) float frames[2 * stretchLength], dry[2 * stretchLength];
    float inGain[stretchLength], outGain[stretchLength], mix[stretchLength];

    for (int start = 0; start < numSamples; start += stretchLength)
    {
        const int n = std::min (stretchLength, numSamples - start);
        float* const l = left + start;
        float* const r = right + start;

        // The three gain ramps advance on every sample, whatever the switches.
        DspUnitHelpers::nextValues (inputGain, inGain, n);
        DspUnitHelpers::nextValues (outputGain, outGain, n);
        DspUnitHelpers::nextValues (mixAmount, mix, n);

        // With the power off every sample leaves here, with its input gain and nothing else.
        if (! powerOn)
        {
            for (int i = 0; i < n; ++i)
            {
                l[i] *= inGain[i];
                r[i] *= inGain[i];
            }

            continue;
        }

        takeInput (l, r, inGain, n, frames, dry, { inputPeak, inputLevel, meterDecay });

        if (separationOn)
            separate (*this, frames, n, delayOn);

        if (eqOn)
            BiquadUnit::processCascade<3> ({ &eqBand1, &eqBand2, &eqBand3 }, frames, n);

        // The tone shelf belongs to the drive; when the filter follows it, the two filter as one.
        if (driveOn)
            DriveUnit::processPair (drive[0], drive[1], frames, n);

        if (driveOn && filterOn)
            BiquadUnit::processCascade<2> ({ &toneFilter, &passFilter }, frames, n);
        else if (driveOn)
            BiquadUnit::processCascade<1> ({ &toneFilter }, frames, n);
        else if (filterOn)
            BiquadUnit::processCascade<1> ({ &passFilter }, frames, n);

        if (compOn)
            compress (*this, frames, n);

        mixAndGain (frames, dry, mix, outGain, n);

        if (limitOn)
            limit (frames, 2 * n);

        giveOutput (frames, n, l, r, { outputPeak, outputLevel, meterDecay });
    }
}

//==============================================================================
// The reader side of the hand-over: every set that the listener finished since the last block is
// copied into its units here, so each group changes whole between two samples. The call never
// waits; a set still being built simply arrives with a later block.
void QuillonAudioProcessor::takePendingSettings() noexcept
{
    // A set carries the rate it was built for. One that a listener built for the rate before the
    // last prepareToPlay and that got past that call's own sets (when the compressor's build there
    // called for no change, or its publish found no free slot) is brought to the rate the units
    // now run at before it is applied.
    const float rate = settingsSampleRate.load();

    auto take = [this] (auto& pending, SettingsGroup group, auto&& apply)
    {
        // A publish that found every slot busy left its change to this thread.
        if (pending.takeRebuildRequest())
            publishSettings (group);

        pending.take (apply);
    };

    auto toBoth = [rate] (std::array<BiquadUnit, 2>& units)
    {
        return [&units, rate] (BiquadUnit::Settings& s)
        {
            if (s.sampleRate != rate)
                s.setSampleRate (rate);

            units[0].applySettings (s);
            units[1].applySettings (s);
        };
    };

    take (eqBand1Pending, SettingsGroup::eqBand1, toBoth (eqBand1));
    take (eqBand2Pending, SettingsGroup::eqBand2, toBoth (eqBand2));
    take (eqBand3Pending, SettingsGroup::eqBand3, toBoth (eqBand3));

    take (drivePending, SettingsGroup::drive, [this] (const DriveUnit::Settings& s)
    {
        drive[0].applySettings (s);
        drive[1].applySettings (s);
    });

    take (toneFilterPending, SettingsGroup::toneFilter, toBoth (toneFilter));

    take (compressorPending, SettingsGroup::compressor, [this, rate] (CompressorUnit::Settings& s)
    {
        if (s.sampleRate != rate)
            s.setSampleRate (rate);

        compressor.applySettings (s);
    });

    take (passFilterPending, SettingsGroup::passFilter, toBoth (passFilter));

    take (separationPending, SettingsGroup::separation, [this] (const SeparationTargets& t)
    {
        midGain.setTargetValue (t.mid);
        sideGain.setTargetValue (t.side);
    });

    const auto clearRequests = delayClearRequests.load (std::memory_order_acquire);

    if (clearRequests != delayClearsDone)
    {
        std::fill (delayBuffer.begin(), delayBuffer.end(), 0.0f);
        delayClearsDone = clearRequests;
    }

    take (gainsPending, SettingsGroup::gains, [this] (const GainTargets& t)
    {
        inputGain.setTargetValue (t.input);
        outputGain.setTargetValue (t.output);
        mixAmount.setTargetValue (t.mix);
    });
}

// prepareToPlay, before the processor's own ramps are reset. No block runs meanwhile, so this
// thread may take the pending sets in the audio thread's place.
void QuillonAudioProcessor::prepareUnits (double sampleRate)
{
    const auto rate = (float) sampleRate;

    takePendingSettings();
    settingsSampleRate.store (rate);

    for (auto* units : { &eqBand1, &eqBand2, &eqBand3 })
        for (auto& unit : *units)
            unit.prepare (rate);

    for (auto& unit : drive)
        unit.prepare (rate);

    for (auto* units : { &toneFilter, &passFilter })
        for (auto& unit : *units)
            unit.prepare (rate);

    compressor.prepare (rate);

    // A listener still busy on another thread may have built for the old rate; these sets are
    // newer and win (takePendingSettings re-rates what still gets past them). They match what the
    // units now hold, so they restart no ramp.
    for (auto group : { SettingsGroup::eqBand1, SettingsGroup::eqBand2, SettingsGroup::eqBand3,
                        SettingsGroup::toneFilter, SettingsGroup::passFilter, SettingsGroup::compressor })
        publishSettings (group);
}
