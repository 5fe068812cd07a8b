/*
 * Type choices travel between two forms here: a menu index and the normalised value a parameter
 * stores. One table per menu supplies the parameter ID and the names, and one divisor converts in
 * both directions, so reading, ticking and writing a type agree only while they share them. A menu
 * is built from the index read at opening, and its result comes back through a callback that
 * writes the parameter. Menu choices and randomizing write without a change gesture, so both
 * bracket their writes with the undo calls themselves.
 */
#include "PluginEditor.h"

// The drive, filter and compressor type menus, randomize and the band buttons. The type
// parameters have no attachment: these handlers set them, each change as one undo step.

namespace
{
    // The position of a name in items is the type index, so reordering the names changes which
    // stored value each one selects.
    struct TypeMenuRow
    {
        const char* parameterID;
        juce::StringArray items;
    };

    const TypeMenuRow& rowFor (QuillonAudioProcessorEditor::TypeMenu menu)
    {
        using TypeMenu = QuillonAudioProcessorEditor::TypeMenu;

        // The rows are static because callers keep references to them and to their names after
        // this function returns.
        static const TypeMenuRow drive  { ParamID::driveType,  { "Overdrive", "Distortion", "Saturation" } };
        static const TypeMenuRow filter { ParamID::filterType, { "Low Pass", "High Pass" } };
        static const TypeMenuRow comp   { ParamID::compType,   { "Soft", "Medium", "Heavy", "Attack1", "Attack2", "Slow AR" } };

        return menu == TypeMenu::drive ? drive : (menu == TypeMenu::filter ? filter : comp);
    }

    // Index i of a type is stored as i / steps: the drive's 3 types over 0..1, the filter's 2, and
    // the compressor's 20 slots (6 in use).
    float typeSteps (QuillonAudioProcessorEditor::TypeMenu menu, int compTypeScale)
    {
        using TypeMenu = QuillonAudioProcessorEditor::TypeMenu;
        // The divisor is one less than the number of slots, so the last slot lands on 1. With a
        // scale of 20, "Heavy" (index 2) is stored as 2/19, about 0.105.
        return menu == TypeMenu::drive ? 2.0f : (menu == TypeMenu::filter ? 1.0f : (float) (compTypeScale - 1));
    }
}

//==============================================================================
void QuillonAudioProcessorEditor::setParameter (const char* parameterID, float value)
{
    if (auto* parameter = valueTreeState.getParameter (parameterID))
        parameter->setValueNotifyingHost (value);
}

const juce::StringArray& QuillonAudioProcessorEditor::getTypeNames (TypeMenu menu)
{
    return rowFor (menu).items;
}

int QuillonAudioProcessorEditor::getCurrentTypeIndex (TypeMenu menu) const
{
    // Rounding absorbs the float error of the stored fraction: 19 * 0.105 = 1.995 gives 2. A
    // compressor result can exceed the last name's index, so clamp it before indexing the names.
    return juce::roundToInt (typeSteps (menu, audioProcessor.compTypeScale) * rawValue (rowFor (menu).parameterID));
}

void QuillonAudioProcessorEditor::showTypeMenu (TypeMenu menu)
{
    // The choice is compared with the type read now: automation that moves it while the menu is
    // open is overwritten only by another type.
    const int indexAtOpening = getCurrentTypeIndex (menu);

    showMenu (createTypeMenu (menu, indexAtOpening),
              [menu, indexAtOpening] (QuillonAudioProcessorEditor& editor, int itemId)
              {
                  editor.applyTypeMenuChoice (menu, itemId, indexAtOpening);
              });
}

juce::PopupMenu QuillonAudioProcessorEditor::createTypeMenu (TypeMenu menu, int currentIndex)
{
    const auto& items = getTypeNames (menu);

    juce::PopupMenu popup;
    popup.setLookAndFeel (&buttonLookAndFeel);

    // Item IDs start at 1 because JUCE reports 0 for a menu dismissed without a choice. An index
    // past the last name ticks no row.
    for (int i = 0; i < items.size(); ++i)
        popup.addItem (i + 1, items[i], true, i == currentIndex);

    return popup;
}

void QuillonAudioProcessorEditor::applyTypeMenuChoice (TypeMenu menu, int itemId, int indexAtOpening)
{
    const auto& row = rowFor (menu);
    const int index = itemId - 1;

    // A dismissed menu arrives as index -1 and ends here; choosing the type already ticked leaves
    // no empty undo step.
    if (index < 0 || index >= row.items.size() || index == indexAtOpening)
        return;

    GestureUndoSteps::beginStep (valueTreeState);
    setParameter (row.parameterID, (float) index / typeSteps (menu, audioProcessor.compTypeScale));
    GestureUndoSteps::takeValues (valueTreeState);
}

//==============================================================================
void QuillonAudioProcessorEditor::randomizeParameters()
{
    // All the writes below fall between this call and takeValues, so a single undo reverts the
    // whole randomization.
    GestureUndoSteps::beginStep (valueTreeState);

    const auto draw = [this] { return random.nextFloat(); };
    // A threshold of 0.2 turns a switch on in about 80% of draws, 0.5 in about half.
    const auto onAbove = [] (float r, float threshold) { return r >= threshold ? 1.0f : 0.0f; };
    const float compSteps = (float) (audioProcessor.compTypeScale - 1);

    // One draw per parameter, in this order. Input, Output, Limit_Switch, Mix and Power stay.
    setParameter (ParamID::eqSwitch,          onAbove (draw(), 0.2f));
    setParameter (ParamID::eqFreq1,           draw());
    setParameter (ParamID::eqQ1,              draw());
    setParameter (ParamID::eqLevel1,          draw());
    setParameter (ParamID::eqFreq2,           draw());
    setParameter (ParamID::eqQ2,              draw());
    setParameter (ParamID::eqLevel2,          draw());
    setParameter (ParamID::eqFreq3,           draw());
    setParameter (ParamID::eqQ3,              draw());
    setParameter (ParamID::eqLevel3,          draw());
    setParameter (ParamID::driveSwitch,       onAbove (draw(), 0.2f));
    // Rounding favours the middle type: draws from about 0.25 to 0.75 give 0.5, and each end gets
    // about a quarter.
    setParameter (ParamID::driveType,         (float) juce::roundToInt (2.0f * draw()) * 0.5f);
    setParameter (ParamID::driveAmount,       draw());
    setParameter (ParamID::driveTone,         draw());
    setParameter (ParamID::filterSwitch,      onAbove (draw(), 0.2f));
    setParameter (ParamID::filterType,        onAbove (draw(), 0.5f));
    setParameter (ParamID::filterCut,         draw());
    setParameter (ParamID::filterRes,         draw());
    setParameter (ParamID::compSwitch,        onAbove (draw(), 0.2f));
    // Five types are reachable: a draw of 0.6 gives 2.4, rounds to 2 and is stored as 2 /
    // compSteps. Indices 0 and 4 come up half as often as those between.
    setParameter (ParamID::compType,          (float) juce::roundToInt (4.0f * draw()) / compSteps);   // never "Slow AR"
    setParameter (ParamID::compAmount,        draw());
    setParameter (ParamID::separationSwitch,  onAbove (draw(), 0.5f));
    setParameter (ParamID::separationDouble,  onAbove (draw(), 0.5f));
    setParameter (ParamID::separationAmount,  draw());

    GestureUndoSteps::takeValues (valueTreeState);
}

void QuillonAudioProcessorEditor::selectBand (int band)
{
    // The choice is kept on the processor, which outlives the editor window. Bands count from 0,
    // and the graph draws nothing outside 0..2.
    audioProcessor.selectedBand = band;
    showEqBand (band);
    filterGraph.setSelectedBand (band);
}
