#include "PluginProcessor.h"

namespace
{
    bool isOn (const juce::AudioProcessorValueTreeState& parameters, const char* id) noexcept
    {
        return parameters.getRawParameterValue (id)->load() > 0.5f;
    }

    // Rises to a peak at once, halves every 200 ms, stays within 0..1 and reads 0 below 0.001.
    inline float followPeak (float peak, float sample, float decay) noexcept
    {
        const float level = std::abs (sample);
        peak = level >= peak ? level : peak * decay;

        if (peak < 0.001f)
            peak = 0.0f;

        if (peak > 1.0f)
            peak = 1.0f;

        return peak;
    }

    // Nearly linear for small input, 1 at 2, falling back beyond (4 gives 0.8).
    inline float softLimit (float x) noexcept
    {
        return x / (0.25f * (x * x) + 1.0f);
    }

    // Both channels' units of one stage, left and right interleaved so their recursions overlap.
    // The samples never alias a unit, which lets the compiler keep its state in registers.
    void processPair (std::array<DriveUnit, 2>& units, float* __restrict l, float* __restrict r, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            l[i] = units[0].processSample (l[i]);
            r[i] = units[1].processSample (r[i]);
        }
    }

    void processPair (std::array<BiquadUnit, 2>& units, float* l, float* r, int n) noexcept
    {
        BiquadUnit::processPair (units[0], units[1], l, r, n);
    }

    // Mid/side balance, with the left channel first delayed by 8 ms when the delay is on. A write
    // position beyond a ring that preparation has just shortened is used once more, then wraps.
    void separate (QuillonAudioProcessor& p, float* l, float* r, int n, bool delayOn) noexcept
    {
        int writeIndex = p.delayWriteIndex;

        for (int i = 0; i < n; ++i)
        {
            float x = l[i];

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

            const float mid = (x + r[i]) * p.midGain.getNextValue();
            const float side = (x - r[i]) * p.sideGain.getNextValue();
            l[i] = (mid + side) * 0.5f;
            r[i] = (mid - side) * 0.5f;
        }

        p.delayWriteIndex = writeIndex;
    }

    // Left then right on every sample: the compressor's ramps are shared and advance on each call.
    void compress (QuillonAudioProcessor& p, float* l, float* r, int n) noexcept
    {
        auto& compressor = p.compressor;

        for (int i = 0; i < n; ++i)
        {
            l[i] = compressor.processSample (0, l[i]);
            r[i] = compressor.processSample (1, r[i]);
            p.compMeterGain[0].store (compressor.getMeterGain (0), std::memory_order_relaxed);
            p.compMeterGain[1].store (compressor.getMeterGain (1), std::memory_order_relaxed);
        }
    }

    void followPeaks (const float* l, const float* r, int n, float decay, std::array<float, 2>& peaks,
                      std::array<std::atomic<float>, 2>& published) noexcept
    {
        float peakL = peaks[0], peakR = peaks[1];

        for (int i = 0; i < n; ++i)
        {
            peakL = followPeak (peakL, l[i], decay);
            peakR = followPeak (peakR, r[i], decay);
            published[0].store (peakL, std::memory_order_relaxed);
            published[1].store (peakR, std::memory_order_relaxed);
        }

        peaks = { peakL, peakR };
    }
}

// The chain runs stage by stage over short stretches of the block rather than sample by sample:
// every unit still sees the same samples in the same order, so the output is the same to the last
// bit, but each stage's loop is small enough for the processor to overlap many samples at once
// instead of waiting for one sample to pass all ten filters before starting the next.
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

    const bool eqOn         = isOn (parameters, ParamID::eqSwitch);
    const bool driveOn      = isOn (parameters, ParamID::driveSwitch);
    const bool filterOn     = isOn (parameters, ParamID::filterSwitch);
    const bool compOn       = isOn (parameters, ParamID::compSwitch);
    const bool separationOn = isOn (parameters, ParamID::separationSwitch);
    const bool delayOn      = isOn (parameters, ParamID::separationDouble);
    const bool limitOn      = isOn (parameters, ParamID::limitSwitch);
    const bool powerOn      = isOn (parameters, ParamID::power);

    takePendingSettings();

    // A single non-finite sample would otherwise stay in a filter history or an envelope and
    // silence the chain for good.
    for (auto* units : { &eqBand1, &eqBand2, &eqBand3, &toneFilter, &passFilter })
        for (auto& unit : *units)
            unit.clearNonFiniteState();

    compressor.clearNonFiniteState();

    constexpr int stretch = 128;
    float dryL[stretch], dryR[stretch], outGain[stretch], mix[stretch];

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = std::min (stretch, numSamples - start);
        float* const l = left + start;
        float* const r = right + start;

        // Input gain. The three gain ramps advance on every sample, whatever the switches.
        for (int i = 0; i < n; ++i)
        {
            const float gIn = inputGain.getNextValue();
            outGain[i] = outputGain.getNextValue();
            mix[i] = mixAmount.getNextValue();
            l[i] *= gIn;
            r[i] *= gIn;
        }

        // With the power off every sample leaves here, with its input gain and nothing else.
        if (! powerOn)
            continue;

        std::copy (l, l + n, dryL);
        std::copy (r, r + n, dryR);
        followPeaks (l, r, n, meterDecay, inputPeak, inputLevel);

        if (separationOn)
            separate (*this, l, r, n, delayOn);

        if (eqOn)
        {
            processPair (eqBand1, l, r, n);
            processPair (eqBand2, l, r, n);
            processPair (eqBand3, l, r, n);
        }

        if (driveOn)
        {
            processPair (drive, l, r, n);
            processPair (toneFilter, l, r, n);
        }

        if (filterOn)
            processPair (passFilter, l, r, n);

        if (compOn)
            compress (*this, l, r, n);

        // The dry side is the input after its gain, so Mix blends only the stages in and out.
        for (int i = 0; i < n; ++i)
        {
            l[i] = ((1.0f - mix[i]) * dryL[i] + mix[i] * l[i]) * outGain[i];
            r[i] = ((1.0f - mix[i]) * dryR[i] + mix[i] * r[i]) * outGain[i];
        }

        if (limitOn)
        {
            for (int i = 0; i < n; ++i)
            {
                l[i] = softLimit (l[i]);
                r[i] = softLimit (r[i]);
            }
        }

        followPeaks (l, r, n, meterDecay, outputPeak, outputLevel);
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
