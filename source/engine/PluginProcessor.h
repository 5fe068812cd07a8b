#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "../shared/MapWithMidpoint.h"
#include "../shared/ParameterIDs.h"
#include "BiquadUnit.h"
#include "CompressorUnit.h"
#include "DriveUnit.h"
#include "SettingsHandover.h"

// The plug-in's audio processor: parameters, the processing chain with its ramps, the meters and
// change flags polled by the editor, and the preset state.
//
// Threads: processBlock runs on the audio thread; everything else on the message thread, except
// parameterChanged, which runs on whichever thread changed the parameter. Values read across
// threads are atomics.
class QuillonAudioProcessor  : public juce::AudioProcessor,
                               public juce::AudioProcessorValueTreeState::Listener
{
public:
    QuillonAudioProcessor();
    ~QuillonAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    float mapWithMidpoint (float start, float mid, float end, float x) const noexcept
    {
        return ::mapWithMidpoint (start, mid, end, x);
    }

    // Preset operations for the editor (message thread).
    void resetPreset();
    void loadPresetFile (juce::File file);
    bool savePresetFile (juce::File file);

    // Velmora/Kadro inside the user application-data folder.
    juce::File getDataFolder() const;

    //==============================================================================
    int uiScale = 1;
    juce::String versionText;
    juce::String productName;
    juce::String companyName;
    juce::String presetName;
    juce::String presetsFolder;
    int presetFolderIndex = 49;
    int presetIndex = -1;
    std::atomic<bool> presetModified { false };
    std::atomic<bool> presetModifiedChanged { false };
    int selectedBand = 0;

    // Change flags: raised by the listener, taken and cleared by the editor's timer.
    std::atomic<bool> eqBand1Changed { false }, eqBand2Changed { false }, eqBand3Changed { false };
    std::atomic<bool> eqFreq1Changed { false }, eqQ1Changed { false }, eqLevel1Changed { false };
    std::atomic<bool> eqFreq2Changed { false }, eqQ2Changed { false }, eqLevel2Changed { false };
    std::atomic<bool> eqFreq3Changed { false }, eqQ3Changed { false }, eqLevel3Changed { false };
    std::atomic<bool> driveTypeChanged { false }, driveAmountChanged { false }, driveToneChanged { false };
    std::atomic<bool> compTypeChanged { false }, compSwitchChanged { false }, compAmountChanged { false };
    std::atomic<bool> filterTypeChanged { false }, filterCutChanged { false }, filterResChanged { false };
    std::atomic<bool> separationAmountChanged { false };
    std::atomic<bool> powerChanged { false }, inputChanged { false }, outputChanged { false }, mixChanged { false };

    // The chain's units, index 0 left and 1 right; one compressor serves both channels.
    std::array<BiquadUnit, 2> eqBand1, eqBand2, eqBand3;
    std::array<DriveUnit, 2> drive;
    std::array<BiquadUnit, 2> toneFilter;
    CompressorUnit compressor;
    std::array<BiquadUnit, 2> passFilter;

    // What the listener hands to the audio thread: one whole set per group, taken by processBlock
    // before its next sample (SettingsHandover.h). Both channels of a group get the same set.
    struct SeparationTargets { float mid = 0.0f, side = 0.0f; };
    struct GainTargets { float input = 0.0f, output = 0.0f, mix = 0.0f; };

    SettingsHandover<BiquadUnit::Settings> eqBand1Pending, eqBand2Pending, eqBand3Pending;
    SettingsHandover<DriveUnit::Settings> drivePending;
    SettingsHandover<BiquadUnit::Settings> toneFilterPending;
    SettingsHandover<CompressorUnit::Settings> compressorPending;
    SettingsHandover<BiquadUnit::Settings> passFilterPending;
    SettingsHandover<SeparationTargets> separationPending;
    SettingsHandover<GainTargets> gainsPending;
    std::atomic<std::uint32_t> delayClearRequests { 0 };
    std::uint32_t delayClearsDone = 0;                      // audio thread
    std::atomic<float> settingsSampleRate { 44100.0f };     // the rate the units run at and the listener builds for

    int compTypeScale = 20;
    std::array<std::atomic<float>, 2> compMeterGain { { 0.0f, 0.0f } };

    juce::SmoothedValue<float> midGain, sideGain;

    // The separation delay: 8 ms on the left channel, a ring of twice that length. Sized for the
    // full ring at rates up to 384 kHz so that nothing is allocated when the rate changes.
    static constexpr int maxDelayRingLength = 6144;
    std::array<float, maxDelayRingLength> delayBuffer {};
    int delayWriteIndex = 0;
    int delaySamples = 353;
    int delayRingLength = 706;

    juce::SmoothedValue<float> inputGain, outputGain, mixAmount;

    std::array<std::atomic<float>, 2> outputLevel { { 0.0f, 0.0f } };
    std::array<std::atomic<float>, 2> inputLevel { { 0.0f, 0.0f } };
    float meterDecay = 0.0f;
    std::array<float, 2> outputPeak { { 0.0f, 0.0f } };
    std::array<float, 2> inputPeak { { 0.0f, 0.0f } };

    juce::UndoManager undoManager { 500, 20 };
    juce::AudioProcessorValueTreeState parameters;

private:
    // The units of one listener row, rebuilt whole from the current parameter values.
    enum class SettingsGroup { none, eqBand1, eqBand2, eqBand3, drive, toneFilter, passFilter,
                               compressor, separation, delayLine, gains };

    // The chain's switches, found once: the tree finds a value by its name in a map, which for
    // the eight switches cost some 5000 instructions a block.
    struct SwitchValues
    {
        const std::atomic<float>* eq = nullptr;
        const std::atomic<float>* drive = nullptr;
        const std::atomic<float>* filter = nullptr;
        const std::atomic<float>* comp = nullptr;
        const std::atomic<float>* separation = nullptr;
        const std::atomic<float>* delay = nullptr;
        const std::atomic<float>* limit = nullptr;
        const std::atomic<float>* power = nullptr;
    };

    SwitchValues switchValues;

    void publishSettings (SettingsGroup group) noexcept;
    void takePendingSettings() noexcept;
    void prepareUnits (double sampleRate);
    void updateAllFromParameters();
    void createPresetsFolder();
    void storeMissingParameterValues();
    void readSettingsFile();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuillonAudioProcessor)
};
