#pragma once

#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "support/TemporaryHome.h"

#include <map>
#include <optional>

// Shared by the host-state and preset-file tests: a processor in a temporary home and the few
// steps those tests take on it.
class StateFixture : public testing::Test
{
protected:
    TemporaryHome home;
    QuillonAudioProcessor processor;

    using Values = std::map<juce::String, float>;

    static Values valuesOf (QuillonAudioProcessor& p)
    {
        Values values;

        for (auto* id : ParamID::hostOrder)
            values[id] = p.parameters.getRawParameterValue (id)->load();

        return values;
    }

    // A distinct value for every parameter, none of them a default.
    static Values distinctValues()
    {
        Values values;
        int i = 0;

        for (auto* id : ParamID::hostOrder)
            values[id] = 0.013f + 0.031f * (float) i++;

        return values;
    }

    static void setValues (QuillonAudioProcessor& p, const Values& values)
    {
        for (const auto& [id, value] : values)
            p.parameters.getParameter (id)->setValueNotifyingHost (value);
    }

    // Something to undo, as an edit in the editor would leave.
    static void leaveUndoHistory (QuillonAudioProcessor& p)
    {
        struct Edit : juce::UndoableAction
        {
            bool perform() override { return true; }
            bool undo() override    { return true; }
        };

        p.undoManager.beginNewTransaction();
        p.undoManager.perform (new Edit());
        ASSERT_TRUE (p.undoManager.canUndo());
    }

    // Runs a load that must not take: afterwards the values, the preset texts, positions and
    // flags are as they were, and only the undo history is gone.
    template <typename Load>
    void expectOnlyTheUndoHistoryCleared (Load&& load)
    {
        setValues (processor, Values { { ParamID::mix, 0.3f }, { ParamID::power, 0.0f } });
        const auto before = valuesOf (processor);
        processor.presetName = "Kept";
        processor.presetFolderIndex = 3;
        processor.presetIndex = 5;
        processor.presetModified = true;
        processor.presetModifiedChanged = false;
        leaveUndoHistory (processor);

        load();

        EXPECT_EQ (valuesOf (processor), before);
        EXPECT_EQ (processor.presetName, "Kept");
        EXPECT_EQ (processor.presetFolderIndex, 3);
        EXPECT_EQ (processor.presetIndex, 5);
        EXPECT_TRUE (processor.presetModified.load());
        EXPECT_FALSE (processor.presetModifiedChanged.load());
        EXPECT_FALSE (processor.undoManager.canUndo());
    }

    static juce::MemoryBlock stateOf (QuillonAudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    // A host chunk around the given text: JUCE's header with the text's length (or the one
    // given), the text and the trailing zero.
    static juce::MemoryBlock chunkAround (const juce::String& text, std::optional<juce::uint32> lengthField = {})
    {
        const auto numBytes = (juce::uint32) text.getNumBytesAsUTF8();
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) lengthField.value_or (numBytes));
        out.write (text.toRawUTF8(), (size_t) numBytes);
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    static juce::String textOf (const juce::MemoryBlock& chunk)
    {
        const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (chunk.getData(), 4));
        return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, length);
    }

    static void restore (QuillonAudioProcessor& p, const juce::MemoryBlock& chunk)
    {
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }
};
