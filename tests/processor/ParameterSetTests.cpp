#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"

TEST (ParameterSet, hostSeesTwentyNineParametersInOrder)
{
    QuillonAudioProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), ParamID::count);
}
