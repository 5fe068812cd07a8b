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
}

void QuillonAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    // A host may hand over a buffer without channels (an inactive bus); there is nothing to do.
    if (buffer.getNumChannels() < 2)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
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

    // Audio-thread state kept in locals for the loop and stored back at the end.
    auto inPeak = inputPeak;
    auto outPeak = outputPeak;
    const float decay = meterDecay;
    int writeIndex = delayWriteIndex;

    for (int i = 0; i < numSamples; ++i)
    {
        // These three ramps advance on every sample, whatever the switches.
        const float gIn = inputGain.getNextValue();
        const float gOut = outputGain.getNextValue();
        const float mix = mixAmount.getNextValue();

        float l = left[i] * gIn;
        float r = right[i] * gIn;

        if (! powerOn)
        {
            left[i] = l;
            right[i] = r;
            continue;
        }

        const float dryL = l;
        const float dryR = r;

        inPeak[0] = followPeak (inPeak[0], l, decay);
        inPeak[1] = followPeak (inPeak[1], r, decay);
        inputLevel[0].store (inPeak[0], std::memory_order_relaxed);
        inputLevel[1].store (inPeak[1], std::memory_order_relaxed);

        if (separationOn)
        {
            if (delayOn)
            {
                // 8 ms on the left channel only. A write position beyond a ring that preparation
                // has just shortened is used once more and then wraps.
                delayBuffer[(size_t) writeIndex] = l;
                int readIndex = writeIndex + delaySamples;

                if (readIndex >= delayRingLength)
                    readIndex -= delayRingLength;

                l = delayBuffer[(size_t) readIndex];

                if (++writeIndex >= delayRingLength)
                    writeIndex = 0;
            }

            const float mid = (l + r) * midGain.getNextValue();
            const float side = (l - r) * sideGain.getNextValue();
            l = (mid + side) * 0.5f;
            r = (mid - side) * 0.5f;
        }

        if (eqOn)
        {
            l = eqBand1[0].processSample (l);
            r = eqBand1[1].processSample (r);
            l = eqBand2[0].processSample (l);
            r = eqBand2[1].processSample (r);
            l = eqBand3[0].processSample (l);
            r = eqBand3[1].processSample (r);
        }

        if (driveOn)
        {
            l = drive[0].processSample (l);
            r = drive[1].processSample (r);
            l = toneFilter[0].processSample (l);
            r = toneFilter[1].processSample (r);
        }

        if (filterOn)
        {
            l = passFilter[0].processSample (l);
            r = passFilter[1].processSample (r);
        }

        if (compOn)
        {
            l = compressor.processSample (0, l);
            r = compressor.processSample (1, r);
            compMeterGain[0].store (compressor.getMeterGain (0), std::memory_order_relaxed);
            compMeterGain[1].store (compressor.getMeterGain (1), std::memory_order_relaxed);
        }

        // The dry side is the input after its gain, so Mix blends only the stages in and out.
        l = (1.0f - mix) * dryL + mix * l;
        r = (1.0f - mix) * dryR + mix * r;

        l *= gOut;
        r *= gOut;

        if (limitOn)
        {
            l = softLimit (l);
            r = softLimit (r);
        }

        outPeak[0] = followPeak (outPeak[0], l, decay);
        outPeak[1] = followPeak (outPeak[1], r, decay);
        outputLevel[0].store (outPeak[0], std::memory_order_relaxed);
        outputLevel[1].store (outPeak[1], std::memory_order_relaxed);

        left[i] = l;
        right[i] = r;
    }

    inputPeak = inPeak;
    outputPeak = outPeak;
    delayWriteIndex = writeIndex;
}

//==============================================================================
// The reader side of the hand-over: every set that the listener finished since the last block is
// copied into its units here, so each group changes whole between two samples. The call never
// waits; a set still being built simply arrives with a later block.
void QuillonAudioProcessor::takePendingSettings() noexcept
{
    auto toBoth = [] (std::array<BiquadUnit, 2>& units)
    {
        return [&units] (const BiquadUnit::Settings& s)
        {
            units[0].applySettings (s);
            units[1].applySettings (s);
        };
    };

    eqBand1Pending.take (toBoth (eqBand1));
    eqBand2Pending.take (toBoth (eqBand2));
    eqBand3Pending.take (toBoth (eqBand3));

    drivePending.take ([this] (const DriveUnit::Settings& s)
    {
        drive[0].applySettings (s);
        drive[1].applySettings (s);
    });

    toneFilterPending.take (toBoth (toneFilter));
    compressorPending.take ([this] (const CompressorUnit::Settings& s) { compressor.applySettings (s); });
    passFilterPending.take (toBoth (passFilter));

    separationPending.take ([this] (const SeparationTargets& t)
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

    gainsPending.take ([this] (const GainTargets& t)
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
    // newer and win. They match what the units now hold, so they restart no ramp.
    for (auto group : { SettingsGroup::eqBand1, SettingsGroup::eqBand2, SettingsGroup::eqBand3,
                        SettingsGroup::toneFilter, SettingsGroup::passFilter, SettingsGroup::compressor })
        publishSettings (group);
}
