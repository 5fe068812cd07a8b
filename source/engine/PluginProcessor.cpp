/*
 * Builds the processor, retunes it to the host's sample rate and answers the host's queries about
 * buses, programs and the editor. The constructor subscribes to the parameters, looks up the
 * switch values that processBlock reads, and sets ramps and meter decay for 44.1 kHz, which hold
 * until prepareToPlay receives a valid rate. prepareToPlay hands the units to prepareUnits, then
 * derives ramp length, delay ring and meter decay from the same rate. The destructor undoes the
 * subscriptions.
 */
#include "PluginProcessor.h"
#include "DspUnitHelpers.h"
#include "../editor/PluginEditor.h"

namespace
{
    constexpr double defaultSampleRate = 44100.0;
    constexpr int defaultRampLength = 440; // rampLengthFor (44100)

    // Per-sample factor that halves a meter peak over 0.2 s. At 44100 Hz that is 8820 samples, so
    // the factor is 0.5^(1/8820), about 0.99992; it has to be recomputed whenever the rate
    // changes.
    float meterDecayFor (double sampleRate) noexcept
    {
        return std::pow (0.5f, 1.0f / (float) (sampleRate * 0.2));
    }
}

//==============================================================================
QuillonAudioProcessor::QuillonAudioProcessor()
    : AudioProcessor (BusesProperties().withInput  ("Input",  juce::AudioChannelSet::stereo(), true)
                                       .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, &undoManager, "PluginParamTree", createParameterLayout())
{
    // Has to be set before the parameter tree's state is replaced below, because that state's type
    // name is built from it: "KadroParameterTree".
    productName = "Kadro";
    companyName = "Velmora";
    versionText = "Version 1.0.2 build 16";
    presetName = "Default";
    presetFolderIndex = 49;
    presetIndex = -1;
    presetModified = false;

    createPresetsFolder();

    for (auto* id : ParamID::hostOrder)
        parameters.addParameterListener (id, this);

    auto valueOf = [this] (const char* id) { return parameters.getRawParameterValue (id); };
    // The order must match the member order of SwitchValues, as this is positional initialisation.
    // Each id must exist in the parameter layout: isOn dereferences these pointers without a null
    // check.
    switchValues = { valueOf (ParamID::eqSwitch), valueOf (ParamID::driveSwitch), valueOf (ParamID::filterSwitch),
                     valueOf (ParamID::compSwitch), valueOf (ParamID::separationSwitch),
                     valueOf (ParamID::separationDouble), valueOf (ParamID::limitSwitch), valueOf (ParamID::power) };

    // The equaliser's and the tone shelf's responses are fixed; the pass filter's type follows
    // "Filter_Type" from the first parameter push on.
    for (int ch = 0; ch < 2; ++ch)
    {
        eqBand1[(size_t) ch].setType (2);       // low shelf
        eqBand2[(size_t) ch].setType (0);       // peaking
        eqBand3[(size_t) ch].setType (1);       // high shelf
        toneFilter[(size_t) ch].setType (1);    // high shelf: a negative gain cuts treble
        passFilter[(size_t) ch].setType (3);    // low pass
    }

    std::fill (delayBuffer.begin(), delayBuffer.end(), 0.0f);
    delayWriteIndex = 0;

    for (auto* ramp : { &midGain, &sideGain, &inputGain, &outputGain, &mixAmount })
        ramp->reset (defaultRampLength);

    meterDecay = meterDecayFor (defaultSampleRate);

    parameters.replaceState (juce::ValueTree (productName + "ParameterTree"));

    storeMissingParameterValues();

    uiScale = 1;
    readSettingsFile();

    updateAllFromParameters();

    // Drops whatever the set-up steps above recorded, so that undo cannot step back into
    // construction; the next edit starts a transaction of its own.
    undoManager.clearUndoHistory();
    undoManager.beginNewTransaction();
}

QuillonAudioProcessor::~QuillonAudioProcessor()
{
    for (auto* id : ParamID::hostOrder)
        parameters.removeParameterListener (id, this);
}

//==============================================================================
void QuillonAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // A NaN or infinite rate would turn every rate-derived value non-finite; such a call, like one
    // with a rate of 0 or less, leaves everything as the last valid one (or the constructor) set it.
    if (! (std::isfinite (sampleRate) && sampleRate > 0.0))
        return;

    // Must come before the ramp resets: it takes the pending sets, which gives the ramps their
    // newest targets. reset then jumps each ramp to its target, so playback starts at the current
    // gains instead of gliding towards them.
    prepareUnits (sampleRate);

    const int rampLength = DspUnitHelpers::rampLengthFor (sampleRate);

    for (auto* ramp : { &midGain, &sideGain, &inputGain, &outputGain, &mixAmount })
        ramp->reset (rampLength);

    // 8 ms, rounded through single precision; the ring never outgrows its fixed storage.
    delaySamples = juce::jmin (juce::roundToInt ((float) (sampleRate * 0.008)), maxDelayRingLength / 2);
    // In a ring of twice the delay, the slot half a ring ahead of the write position was written
    // exactly delaySamples ago. At 48 kHz the delay is 384 samples and the ring 768. separate
    // relies on this ratio.
    delayRingLength = 2 * delaySamples;

    meterDecay = meterDecayFor (sampleRate);
}

// Nothing is freed here: the delay ring is a fixed member array, and its contents outlast a stop.
void QuillonAudioProcessor::releaseResources() {}

bool QuillonAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // The chain reads exactly two channels.
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
const juce::String QuillonAudioProcessor::getName() const     { return "Kadro"; }
double QuillonAudioProcessor::getTailLengthSeconds() const    { return 0.0; }
bool QuillonAudioProcessor::acceptsMidi() const               { return false; }
bool QuillonAudioProcessor::producesMidi() const              { return false; }
bool QuillonAudioProcessor::isMidiEffect() const              { return false; }

bool QuillonAudioProcessor::hasEditor() const                 { return true; }

juce::AudioProcessorEditor* QuillonAudioProcessor::createEditor()
{
    // The caller takes ownership of the editor, which refers back to this processor and its
    // parameter tree.
    return new QuillonAudioProcessorEditor (*this, parameters);
}

// The host sees one fixed program and its attempts to switch or rename it are ignored; presets go
// through the processor's own preset methods.
int QuillonAudioProcessor::getNumPrograms()                              { return 1; }
int QuillonAudioProcessor::getCurrentProgram()                           { return 0; }
void QuillonAudioProcessor::setCurrentProgram (int)                      {}
const juce::String QuillonAudioProcessor::getProgramName (int)           { return "-"; }
void QuillonAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuillonAudioProcessor();
}
