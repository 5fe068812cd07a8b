/*
 * Pins down the parameter list as a host sees it, and the curve that turns unit values into engine
 * values. The parameter tests compare the processor's list with a fixed table of ids and defaults,
 * and check that raw and normalised values coincide. The mapping tests need no processor and
 * mostly compare floats exactly, so even a reordered calculation that changes the last bit fails.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "support/TemporaryHome.h"

#include <set>

namespace
{
    struct ExpectedParameter
    {
        const char* id;
        float defaultValue;
    };

    // Host order and defaults as hosts see them; stored automation depends on both.
    const ExpectedParameter expectedParameters[] = {
        { "EQ_Switch", 0.0f },   { "EQ_Freq1", 0.22f },   { "EQ_Q1", 0.5f },        { "EQ_Level1", 0.5f },
        { "EQ_Freq2", 0.5f },    { "EQ_Q2", 0.5f },       { "EQ_Level2", 0.5f },    { "EQ_Freq3", 0.77f },
        { "EQ_Q3", 0.5f },       { "EQ_Level3", 0.5f },   { "Drive_Switch", 0.0f }, { "Drive_Type", 0.0f },
        { "Drive_Amount", 0.2f },{ "Drive_Tone", 0.9f },  { "Filter_Switch", 0.0f },{ "Filter_Type", 0.0f },
        { "Filter_Cut", 0.5f },  { "Filter_Res", 0.1f },  { "Comp_Switch", 0.0f },  { "Comp_Amount", 0.2f },
        { "Comp_Type", 0.0f },   { "Separation_Switch", 0.0f }, { "Separation_Double", 0.0f },
        { "Separation_Amount", 0.5f }, { "Input", 0.5f }, { "Output", 0.5f },       { "Limit_Switch", 0.0f },
        { "Mix", 1.0f },         { "Power", 1.0f },
    };

    // The processor is never prepared here, because the parameters exist as soon as it is
    // constructed. The temporary home must stay declared first, so that it is in place before the
    // processor.
    class ParameterSet : public testing::Test
    {
    protected:
        TemporaryHome home;
        QuillonAudioProcessor processor;
    };
}

TEST_F (ParameterSet, hostSeesTwentyNineParametersInOrderWithTheirDefaults)
{
    const auto& params = processor.getParameters();
    // A fatal check, because the loop below indexes the table by the processor's own count and
    // could run past its end.
    ASSERT_EQ (params.size(), (int) std::size (expectedParameters));

    for (int i = 0; i < params.size(); ++i)
    {
        SCOPED_TRACE (expectedParameters[i].id);
        auto* param = dynamic_cast<juce::AudioProcessorValueTreeState::Parameter*> (params[i]);
        ASSERT_NE (param, nullptr);

        EXPECT_EQ (param->getParameterID(), expectedParameters[i].id);
        EXPECT_EQ (param->getName (100), expectedParameters[i].id);
        // Exact comparison works because a range of 0 to 1 without skew leaves the number as it
        // is: 0.22f must come back as the same float.
        EXPECT_EQ (param->getDefaultValue(), expectedParameters[i].defaultValue);
        EXPECT_EQ (params[i]->getValue(), expectedParameters[i].defaultValue);
        EXPECT_EQ (processor.parameters.getRawParameterValue (expectedParameters[i].id)->load(),
                   expectedParameters[i].defaultValue);
    }
}

TEST_F (ParameterSet, everyParameterIsAPlainAutomatableUnitRange)
{
    for (auto* p : processor.getParameters())
    {
        auto* param = dynamic_cast<juce::AudioProcessorValueTreeState::Parameter*> (p);
        ASSERT_NE (param, nullptr);
        SCOPED_TRACE (param->getParameterID().toStdString());

        const auto& range = param->getNormalisableRange();
        EXPECT_EQ (range.start, 0.0f);
        EXPECT_EQ (range.end, 1.0f);
        // An interval of 0 means no snapping to steps, and a skew of 1 a straight line.
        EXPECT_EQ (range.interval, 0.0f);
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);

        EXPECT_EQ (param->getLabel(), juce::String());
        EXPECT_TRUE (param->isAutomatable());
        EXPECT_FALSE (param->isMetaParameter());
        EXPECT_FALSE (param->isDiscrete());
        EXPECT_FALSE (param->isBoolean());
        EXPECT_EQ (param->getCategory(), juce::AudioProcessorParameter::genericParameter);

        // Raw and normalised values are the same number.
        param->setValueNotifyingHost (0.37f);
        EXPECT_EQ (processor.parameters.getRawParameterValue (param->getParameterID())->load(), 0.37f);
    }
}

TEST_F (ParameterSet, idsAreDistinctAndMatchTheSharedConstants)
{
    std::set<std::string> ids;

    for (int i = 0; i < ParamID::count; ++i)
    {
        // A set drops duplicates, so a repeated id leaves it smaller than the count checked after
        // the loop.
        ids.insert (ParamID::hostOrder[(size_t) i]);
        // Compares the characters; comparing the two pointers would say nothing about the text.
        EXPECT_STREQ (ParamID::hostOrder[(size_t) i], expectedParameters[i].id);
    }

    EXPECT_EQ ((int) ids.size(), ParamID::count);
}

//==============================================================================
TEST (MapWithMidpoint, hitsStartMidAndEndOfEveryEngineMapping)
{
    struct Triple { float start, mid, end; };
    // The mappings 0, 0.2, 0.95 and 0.8, 2.5, 6 are not listed, because in single precision they
    // miss an end point slightly; the next test holds their exact results.
    const Triple triples[] = {
        { 100.0f, 4000.0f, 24000.0f }, { 0.1f, 0.5f, 1.0f },  { -36.0f, 0.0f, 12.0f },
        { 400.0f, 8000.0f, 40000.0f }, { 0.1f, 4.0f, 8.0f },  { 100.0f, 10000.0f, 40000.0f },
        { 0.0f, 0.3f, 1.0f },          { 1000.0f, 10000.0f, 20000.0f },
        { 80.0f, 4000.0f, 60000.0f },  { 0.0f, 1.0f, 3.16228f },
    };

    for (const auto& t : triples)
    {
        SCOPED_TRACE (testing::Message() << t.start << " " << t.mid << " " << t.end);
        EXPECT_EQ (mapWithMidpoint (t.start, t.mid, t.end, 0.0f), t.start);
        EXPECT_EQ (mapWithMidpoint (t.start, t.mid, t.end, 0.5f), t.mid);
        EXPECT_EQ (mapWithMidpoint (t.start, t.mid, t.end, 1.0f), t.end);
    }
}

TEST (MapWithMidpoint, roundsInSinglePrecisionAtTheKnownEndPoints)
{
    // The documented single-precision results, which stored presets sound by.
    EXPECT_EQ (mapWithMidpoint (0.0f, 0.2f, 0.95f, 0.5f), 0.19999999f);
    EXPECT_EQ (mapWithMidpoint (0.0f, 0.2f, 0.95f, 1.0f), 0.94999975f);
    EXPECT_EQ (mapWithMidpoint (0.8f, 2.5f, 6.0f, 1.0f), 6.000001f);
    // With the midpoint halfway between the ends the curve becomes a straight line, so a quarter
    // of the way from -100 to 100 is -50.
    EXPECT_EQ (mapWithMidpoint (-100.0f, 0.0f, 100.0f, 0.25f), -50.0f);

    const float g = mapWithMidpoint (0.0f, 0.2f, 0.95f, 1.0f);
    // This is the tone filter's gain at full tone: 1 - 0.94999975 is 0.05000025, and times -12
    // that gives -0.600003 rather than -0.6.
    EXPECT_NEAR (-12.0f * (1.0f - g), -0.600003f, 1.0e-6f);
}

TEST (MapWithMidpoint, foldedConstantsMatchTheSteps)
{
    // The terms the engine folds into constants come from the same single-precision steps.
    EXPECT_EQ ((0.5f - 0.1f) * (1.0f - 0.1f), 0.35999998f);
    EXPECT_EQ (((0.5f + 0.5f) - 0.1f) - 1.0f, -0.100000024f);
}
