/*
 * Defines the host-visible parameters as one table of IDs and defaults and turns it into the
 * layout for the parameter tree. createParameterLayout is static because the constructor calls it
 * in its initialiser list, while the processor is still being built. Rows become parameters in
 * table order, so moving a row changes the order the host sees.
 */
#include "PluginProcessor.h"

namespace
{
    struct ParameterDefault
    {
        // Also serves as the displayed name. The table's size is fixed by ParamID::count, so a row
        // too many fails to compile, while a row too few leaves a null ID at the end.
        const char* id;
        float defaultValue;
    };

    // Host order; every parameter is a plain 0..1 value, converted to physical units by the engine.
    constexpr std::array<ParameterDefault, ParamID::count> parameterDefaults {{
        { ParamID::eqSwitch,         0.0f },
        { ParamID::eqFreq1,          0.22f },
        { ParamID::eqQ1,             0.5f },
        { ParamID::eqLevel1,         0.5f },
        { ParamID::eqFreq2,          0.5f },
        { ParamID::eqQ2,             0.5f },
        { ParamID::eqLevel2,         0.5f },
        { ParamID::eqFreq3,          0.77f },
        { ParamID::eqQ3,             0.5f },
        { ParamID::eqLevel3,         0.5f },
        { ParamID::driveSwitch,      0.0f },
        { ParamID::driveType,        0.0f },
        { ParamID::driveAmount,      0.2f },
        { ParamID::driveTone,        0.9f },
        { ParamID::filterSwitch,     0.0f },
        { ParamID::filterType,       0.0f },
        { ParamID::filterCut,        0.5f },
        { ParamID::filterRes,        0.1f },
        { ParamID::compSwitch,       0.0f },
        { ParamID::compAmount,       0.2f },
        { ParamID::compType,         0.0f },
        { ParamID::separationSwitch, 0.0f },
        { ParamID::separationDouble, 0.0f },
        { ParamID::separationAmount, 0.5f },
        { ParamID::input,            0.5f },
        { ParamID::output,           0.5f },
        { ParamID::limitSwitch,      0.0f },
        { ParamID::mix,              1.0f },
        { ParamID::power,            1.0f },
    }};
}

juce::AudioProcessorValueTreeState::ParameterLayout QuillonAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> params;
    params.reserve (parameterDefaults.size());

    // Interval 0 and skew 1 make the range continuous and linear, so raw and normalised values are
    // the same. Switches and types are continuous too, which is why publishSettings rounds the
    // type values itself.
    for (const auto& p : parameterDefaults)
        params.push_back (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
            juce::ParameterID { p.id, 1 },
            p.id,
            juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, 1.0f, false),
            p.defaultValue,
            juce::AudioProcessorValueTreeStateParameterAttributes()
                .withLabel ({})
                .withAutomatable (true)
                .withMeta (false)
                .withDiscrete (false)
                .withBoolean (false)
                .withCategory (juce::AudioProcessorParameter::genericParameter)));

    // The layout takes ownership of the parameters out of the vector.
    return { params.begin(), params.end() };
}
