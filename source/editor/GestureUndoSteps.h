#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Makes every change gesture on a parameter (a knob drag, a switch click) one undo step of its own,
// so that "Undo" takes back the last gesture rather than everything since the last menu action.
//
// The parameter tree records values for undo only when it copies them from the parameters, which
// it does on a timer of its own. Values are therefore taken into the tree at both ends of a
// gesture: at the start, so that the tail of an earlier change stays in its own step; at the end,
// so that the step is complete (and "Undo" enabled) as soon as the mouse is released.
class GestureUndoSteps  : private juce::AudioProcessorParameter::Listener
{
public:
    GestureUndoSteps (juce::AudioProcessor& processorToWatch, juce::AudioProcessorValueTreeState& stateToUse)
        : processor (processorToWatch), state (stateToUse)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~GestureUndoSteps() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    // Takes the parameters' current values into the tree, recording them in the open undo step.
    // (The processor gives every "PARAM" child a value whenever it replaces the tree, so each
    // change is recorded.)
    static void takeValues (juce::AudioProcessorValueTreeState& s)
    {
        s.copyState();
    }

    // Closes the open undo step and opens a new one.
    static void beginStep (juce::AudioProcessorValueTreeState& s)
    {
        takeValues (s);

        if (auto* undoManager = s.undoManager)
            undoManager->beginNewTransaction();
    }

private:
    void parameterValueChanged (int, float) override {}

    void parameterGestureChanged (int, bool gestureIsStarting) override
    {
        // The undo history belongs to the message thread; gestures come from the editor's controls.
        if (! juce::MessageManager::existsAndIsCurrentThread())
            return;

        if (gestureIsStarting)
            beginStep (state);
        else
            takeValues (state);
    }

    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState& state;

    JUCE_DECLARE_NON_COPYABLE (GestureUndoSteps)
};
