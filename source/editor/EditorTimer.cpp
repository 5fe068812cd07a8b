#include "PluginEditor.h"
#include "ValueLabelText.h"

namespace
{
    // Display curve of the level bars: lifts quiet signals, 0 and 1 stay put.
    float barHeight (float level) noexcept
    {
        return mapWithMidpoint (0.0f, 0.8f, 1.0f, level);
    }

    // A bar above 0.95 (a level above about 0.826) lights the clip light, which then stays lit for
    // the next 16 ticks (about 1.3 s) and goes dark on the 17th.
    void updateClipLight (LevelMeter& light, int& ticksSinceClip, float bar)
    {
        ++ticksSinceClip;

        if (bar > 0.95f)
        {
            light.setLevel (1.0f);
            ticksSinceClip = 0;
        }

        if (ticksSinceClip > 16)
        {
            light.setLevel (0.0f);
            ticksSinceClip = 0;
        }
    }
}

//==============================================================================
// Every flag is taken and cleared in one exchange before the values it announces are read, so a
// change that lands during a tick raises it again and shows on the next tick.
void QuillonAudioProcessorEditor::timerCallback()
{
    auto& p = audioProcessor;

    if (p.eqBand1Changed.exchange (false)) setBandCurve (0);
    if (p.eqBand2Changed.exchange (false)) setBandCurve (1);
    if (p.eqBand3Changed.exchange (false)) setBandCurve (2);

    if (p.driveTypeChanged.exchange (false))
        updateDriveTypeButton();

    if (p.filterTypeChanged.exchange (false))
        updateFilterTypeButton();

    if (p.compTypeChanged.exchange (false))
        updateCompTypeButton();

    // The writer stores presetModified before it raises presetModifiedChanged.
    if (p.presetModifiedChanged.exchange (false))
        updatePresetNameButton (p.presetModified.load());

    // These two flags stay raised for the processor's life, so a switch that is off keeps its
    // meters at zero on every tick.
    if (p.compSwitchChanged.load() && rawValue (ParamID::compSwitch) < 0.5f)
    {
        compMeterLeft.setLevel (0.0f);
        compMeterRight.setLevel (0.0f);
    }

    if (p.powerChanged.load() && rawValue (ParamID::power) < 0.5f)
        for (auto* meter : { &outputMeterLeft, &outputMeterRight, &outputClipLeft, &outputClipRight,
                             &inputMeterLeft, &inputMeterRight, &inputClipLeft, &inputClipRight,
                             &compMeterLeft, &compMeterRight })
            meter->setLevel (0.0f);

    if (rawValue (ParamID::power) >= 0.5f)
        updateMeters();

    using namespace ValueLabelText;
    refreshValueLabel (p.eqFreq1Changed,  eqFreq1Slider,  ParamID::eqFreq1,  eqFreq1Label,  frequency);
    refreshValueLabel (p.eqFreq2Changed,  eqFreq2Slider,  ParamID::eqFreq2,  eqFreq2Label,  frequency);
    refreshValueLabel (p.eqFreq3Changed,  eqFreq3Slider,  ParamID::eqFreq3,  eqFreq3Label,  frequency);
    refreshValueLabel (p.eqQ1Changed,     eqQ1Slider,     ParamID::eqQ1,     eqQ1Label,     bandQ);
    refreshValueLabel (p.eqQ2Changed,     eqQ2Slider,     ParamID::eqQ2,     eqQ2Label,     bandQ);
    refreshValueLabel (p.eqQ3Changed,     eqQ3Slider,     ParamID::eqQ3,     eqQ3Label,     bandQ);
    refreshValueLabel (p.eqLevel1Changed, eqLevel1Slider, ParamID::eqLevel1, eqLevel1Label, bandLevel);
    refreshValueLabel (p.eqLevel2Changed, eqLevel2Slider, ParamID::eqLevel2, eqLevel2Label, bandLevel);
    refreshValueLabel (p.eqLevel3Changed, eqLevel3Slider, ParamID::eqLevel3, eqLevel3Label, bandLevel);
    refreshValueLabel (p.filterCutChanged,   filterCutSlider,   ParamID::filterCut,   filterCutLabel,   tenths);
    refreshValueLabel (p.filterResChanged,   filterResSlider,   ParamID::filterRes,   filterResLabel,   tenths);
    refreshValueLabel (p.driveAmountChanged, driveAmountSlider, ParamID::driveAmount, driveAmountLabel, tenths);
    refreshValueLabel (p.driveToneChanged,   driveToneSlider,   ParamID::driveTone,   driveToneLabel,   tenths);
    refreshValueLabel (p.compAmountChanged,  compAmountSlider,  ParamID::compAmount,  compAmountLabel,  tenths);
    refreshValueLabel (p.separationAmountChanged, separationAmountSlider, ParamID::separationAmount, separationLabel, separation);
    refreshValueLabel (p.inputChanged,  inputSlider,  ParamID::input,  inputLabel,  gainDecibels);
    refreshValueLabel (p.outputChanged, outputSlider, ParamID::output, outputLabel, gainDecibels);
    refreshValueLabel (p.mixChanged,    mixSlider,    ParamID::mix,    mixLabel,    percent);
}

void QuillonAudioProcessorEditor::updateMeters()
{
    auto& p = audioProcessor;

    const float outputBars[2] = { barHeight (p.outputLevel[0].load (std::memory_order_relaxed)),
                                  barHeight (p.outputLevel[1].load (std::memory_order_relaxed)) };
    outputMeterLeft.setLevel (outputBars[0]);
    outputMeterRight.setLevel (outputBars[1]);
    updateClipLight (outputClipLeft, outputClipTicks[0], outputBars[0]);
    updateClipLight (outputClipRight, outputClipTicks[1], outputBars[1]);

    const float inputBars[2] = { barHeight (p.inputLevel[0].load (std::memory_order_relaxed)),
                                 barHeight (p.inputLevel[1].load (std::memory_order_relaxed)) };
    inputMeterLeft.setLevel (inputBars[0]);
    inputMeterRight.setLevel (inputBars[1]);
    updateClipLight (inputClipLeft, inputClipTicks[0], inputBars[0]);
    updateClipLight (inputClipRight, inputClipTicks[1], inputBars[1]);

    // A full bar is full gain reduction.
    if (rawValue (ParamID::compSwitch) >= 0.5f)
    {
        compMeterLeft.setLevel (1.0f - p.compMeterGain[0].load (std::memory_order_relaxed));
        compMeterRight.setLevel (1.0f - p.compMeterGain[1].load (std::memory_order_relaxed));
    }
}

void QuillonAudioProcessorEditor::refreshValueLabel (std::atomic<bool>& flag, juce::Slider& knob,
                                                     const char* parameterID, juce::Label& label,
                                                     juce::String (*format) (double))
{
    if (! flag.exchange (false))
        return;

    const double v = knob.getValue();
    label.setText (format (v), juce::dontSendNotification);

    // A change made off the message thread (host automation) reaches the knob asynchronously,
    // after its flag. Keep the flag raised until the knob has caught up, or the label would keep
    // the old value.
    if ((float) v != rawValue (parameterID))
        flag = true;
}

//==============================================================================
void QuillonAudioProcessorEditor::updatePresetNameButton (bool modified)
{
    // The name field holds at most 32 characters, the " *" mark included.
    const auto& name = audioProcessor.presetName;
    const int length = name.length();

    juce::String text;

    if (! modified)
        text = length < 32 ? name : name.substring (0, 28) + " ...";
    else
        text = (length < 30 ? name : name.substring (0, 26) + " ...") + " *";

    presetNameButton.setButtonText (text);
}

// One short name per drive curve, whether the window has just opened or the type has changed.
void QuillonAudioProcessorEditor::updateDriveTypeButton()
{
    static const juce::StringArray names { "Drive", "Dist", "Sat" };
    driveTypeButton.setButtonText (names[juce::jlimit (0, 2, getCurrentTypeIndex (TypeMenu::drive))]);
}

void QuillonAudioProcessorEditor::updateFilterTypeButton()
{
    static const juce::StringArray names { "LP", "HP" };
    filterTypeButton.setButtonText (names[juce::jlimit (0, 1, getCurrentTypeIndex (TypeMenu::filter))]);
}

void QuillonAudioProcessorEditor::updateCompTypeButton()
{
    // Indices 5 to 19 all show the last type.
    const auto& names = getTypeNames (TypeMenu::comp);
    compTypeButton.setButtonText (names[juce::jlimit (0, names.size() - 1, getCurrentTypeIndex (TypeMenu::comp))]);
}
