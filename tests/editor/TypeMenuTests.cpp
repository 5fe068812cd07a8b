/*
 * Drives an open editor through its click handlers, menu handlers and mouse events, then reads
 * back parameter values, widget visibility and the undo history. The fixture listens to the
 * processor, so a test can also count how many parameter changes a host would be told about. Where
 * a test expects the undo history to run empty, it sets its starting values first and then calls
 * startUndoHistoryHere, so that the setup itself can't be undone. Menu item numbers start at 1
 * while type indexes start at 0, so item 3 stands for index 2 throughout.
 */
#include "PresetEditorFixture.h"

#include <map>
#include <vector>

// The type menus, randomize, the band and page buttons, and the undo step of each user action.
namespace
{
    using Editor = QuillonAudioProcessorEditor;
    using TypeMenu = Editor::TypeMenu;

    class EditorActions : public PresetEditor
    {
    protected:
        void SetUp() override        { processor->addListener (&host); }
        // The listener goes before the base class tears down, while the processor is still there
        // to be unregistered from.
        void TearDown() override     { processor->removeListener (&host); PresetEditor::TearDown(); }

        // Makes the present values the baseline of a test: undo can't go back past this point and
        // the change counter restarts at zero.
        void startUndoHistoryHere()
        {
            // This has to come before the clearing. Parameter values reach the state tree later
            // than they are set, and a late write would put the setup into the fresh history as a
            // step of its own.
            letTreeTakeValues();
            processor->undoManager.clearUndoHistory();
            processor->undoManager.beginNewTransaction();
            host.changes = 0;
        }

        // A snapshot keyed by parameter ID, so that two states can be compared with a single ==,
        // which demands exactly equal floats.
        std::map<juce::String, float> allValues() const
        {
            std::map<juce::String, float> values;

            for (auto* id : ParamID::hostOrder)
                values[id] = parameterValue (id);

            return values;
        }

        // A drag on the knob itself, so that its attachment opens and closes the gesture.
        static void dragKnob (juce::Slider& slider, float pixelsUp)
        {
            // The slider's mouse handlers are called directly with hand-made events, so no window
            // or real pointer movement is needed. Every event names the slider as both its
            // component and its originator, which keeps the positions in the slider's own
            // coordinates.
            auto source = juce::Desktop::getInstance().getMainMouseSource();
            const juce::Point<float> start ((float) slider.getWidth() * 0.5f, (float) slider.getHeight() * 0.5f);
            const auto now = juce::Time::getCurrentTime();

            // Press position and press time are the same in all three events, as in one continuous
            // gesture; only the current position and the dragged flag differ.
            const auto event = [&] (juce::Point<float> position, bool dragged)
            {
                return juce::MouseEvent (source, position, juce::ModifierKeys::leftButtonModifier,
                                         juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                         juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                         juce::MouseInputSource::defaultTiltY, &slider, &slider, now, start, now, 1, dragged);
            };

            // Screen y grows downwards, so moving up means subtracting. A negative pixelsUp drags
            // down and lowers the value.
            const auto end = start.translated (0.0f, -pixelsUp);
            slider.mouseDown (event (start, false));
            slider.mouseDrag (event (end, true));
            slider.mouseUp (event (end, true));
        }

        // Counts notifications rather than recording values: a choice that writes once must add
        // exactly 1, and one that is ignored must add 0.
        struct HostWatch : juce::AudioProcessorListener
        {
            void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override    { ++changes; }
            void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override  {}
            int changes = 0;
        };

        HostWatch host;
    };

    // One row of the tick test: the value to set, the type index the editor should read from it,
    // and the menu lines in the form that describe returns. The index may lie past the last line,
    // in which case no line is ticked.
    struct TickCase
    {
        TypeMenu menu;
        const char* parameterID;
        float value;
        int index;
        std::vector<const char*> lines;
    };
}

//==============================================================================
TEST_F (EditorActions, typeMenusTickTheTypeTheParameterRoundsTo)
{
    auto& e = openEditor();

    // The expected indexes fit scaling by the number of steps and rounding halves to the even
    // neighbour. For the drive, 2 x 0.74 = 1.48 gives 1, 2 x 0.75 = 1.5 gives 2 and 2 x 0.25 = 0.5
    // gives 0. For the compressor, 19 x 0.5 = 9.5 gives 10, which has no item among the six, so
    // that menu shows no tick.
    const std::vector<TickCase> cases {
        { TypeMenu::drive, ParamID::driveType, 0.74f, 1, { "1 Overdrive", "2 Distortion (ticked)", "3 Saturation" } },
        { TypeMenu::drive, ParamID::driveType, 0.75f, 2, { "1 Overdrive", "2 Distortion", "3 Saturation (ticked)" } },
        { TypeMenu::drive, ParamID::driveType, 0.25f, 0, { "1 Overdrive (ticked)", "2 Distortion", "3 Saturation" } },
        { TypeMenu::filter, ParamID::filterType, 0.5f, 0, { "1 Low Pass (ticked)", "2 High Pass" } },
        { TypeMenu::filter, ParamID::filterType, 1.0f, 1, { "1 Low Pass", "2 High Pass (ticked)" } },
        { TypeMenu::comp, ParamID::compType, 2.0f / 19.0f, 2,
          { "1 Soft", "2 Medium", "3 Heavy (ticked)", "4 Attack1", "5 Attack2", "6 Slow AR" } },
        { TypeMenu::comp, ParamID::compType, 0.5f, 10,
          { "1 Soft", "2 Medium", "3 Heavy", "4 Attack1", "5 Attack2", "6 Slow AR" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameterID) + " = " + juce::String (c.value));
        setParameter (c.parameterID, c.value);
        EXPECT_EQ (e.getCurrentTypeIndex (c.menu), c.index);

        juce::StringArray expected;
        for (auto* line : c.lines)
            expected.add (line);

        // The menu is built from an index passed in, not read inside the call, so the test hands
        // over the same reading that was checked just above.
        EXPECT_EQ (describe (e.createTypeMenu (c.menu, e.getCurrentTypeIndex (c.menu))), expected);
    }
}

TEST_F (EditorActions, choosingAnotherTypeWritesItAsOneUndoStep)
{
    auto& e = openEditor();
    // A value of 0.5 reads as compressor index 10, which no menu item stands for, so whatever item
    // is chosen next counts as a change.
    setParameter (ParamID::compType, 0.5f);
    startUndoHistoryHere();

    // Item 3 is index 2, stored as 2/19 because the compressor parameter spreads its indexes over
    // 19 steps. The single host notification shows that the value is written once, without
    // intermediate values.
    e.applyTypeMenuChoice (TypeMenu::comp, 3, e.getCurrentTypeIndex (TypeMenu::comp));
    EXPECT_EQ (parameterValue (ParamID::compType), 2.0f / 19.0f);
    EXPECT_EQ (host.changes, 1);

    // The last argument is the index that was current when the menu opened. Item 3 of three drive
    // types lands on 1.0, and so does item 2 of two filter types.
    e.applyTypeMenuChoice (TypeMenu::drive, 3, 0);
    EXPECT_EQ (parameterValue (ParamID::driveType), 1.0f);
    e.applyTypeMenuChoice (TypeMenu::filter, 2, 0);
    EXPECT_EQ (parameterValue (ParamID::filterType), 1.0f);

    // Each choice is its own step.
    e.applyMainMenuChoice (Editor::undoItem);
    // The first undo takes back only the filter, the latest choice. Had the choices shared a
    // transaction, the drive type would have gone back with it.
    EXPECT_EQ (parameterValue (ParamID::filterType), 0.0f);
    EXPECT_EQ (parameterValue (ParamID::driveType), 1.0f);
    e.applyMainMenuChoice (Editor::undoItem);
    e.applyMainMenuChoice (Editor::undoItem);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::compType), 0.5f);
    // Three choices and three undos leave nothing over, so no choice produced an extra step.
    EXPECT_FALSE (processor->undoManager.canUndo());
}

TEST_F (EditorActions, dismissingATypeMenuOrChoosingTheCurrentTypeChangesNothing)
{
    auto& e = openEditor();
    setParameter (ParamID::driveType, 0.5f);
    startUndoHistoryHere();

    // With drive index 1 current, these are the three ways to choose nothing new: 0 is what a
    // popup menu returns when dismissed, item 2 is the current type itself, and 7 is beyond the
    // three items.
    e.applyTypeMenuChoice (TypeMenu::drive, 0, 1);
    e.applyTypeMenuChoice (TypeMenu::drive, 2, 1);
    e.applyTypeMenuChoice (TypeMenu::drive, 7, 1);

    EXPECT_EQ (parameterValue (ParamID::driveType), 0.5f);
    EXPECT_EQ (host.changes, 0);
    // A write still on its way to the tree would not show in the history yet, so it is flushed
    // before the history is checked.
    letTreeTakeValues();
    EXPECT_FALSE (processor->undoManager.canUndo());

    // The choice is compared with the type read when the menu opened: automation that moved it
    // meanwhile stays unless another type is chosen.
    setParameter (ParamID::driveType, 1.0f);
    // The parameter is at index 2 by now, but item 2 equals the remembered index 1, so nothing is
    // written and 1.0 survives. Item 1 below means index 0, which differs from 1, and is written.
    e.applyTypeMenuChoice (TypeMenu::drive, 2, 1);
    EXPECT_EQ (parameterValue (ParamID::driveType), 1.0f);
    e.applyTypeMenuChoice (TypeMenu::drive, 1, 1);
    EXPECT_EQ (parameterValue (ParamID::driveType), 0.0f);
}

//==============================================================================
TEST_F (EditorActions, randomizeDrawsTwentyFourValuesInOrder)
{
    auto& e = openEditor();
    e.random.setSeed (1234);
    // A twin generator with the same seed. It replays the editor's draws, so each random value can
    // be predicted exactly as long as both draw in the same order.
    juce::Random expected (1234);

    // These five take no part in randomizing. They get recognisable values here so that the end of
    // the test can tell that they were left alone.
    setParameter (ParamID::input, 0.3f);
    setParameter (ParamID::output, 0.7f);
    setParameter (ParamID::limitSwitch, 1.0f);
    setParameter (ParamID::mix, 0.6f);
    setParameter (ParamID::power, 0.0f);

    e.buttonClicked (&e.randomizeButton);

    // A draw at or above the threshold switches on: with 0.2 about four draws in five do, with 0.5
    // about half.
    const auto on = [] (float r, float threshold) { return r >= threshold ? 1.0f : 0.0f; };
    std::vector<std::pair<const char*, float>> draws;
    const auto next = [&expected] { return expected.nextFloat(); };

    // Each next() advances the twin, so these lines have to stay in the order in which the editor
    // draws. Swapping two of them would shift the expected values even though the same parameters
    // are covered.
    draws.push_back ({ ParamID::eqSwitch, on (next(), 0.2f) });
    for (auto* id : { ParamID::eqFreq1, ParamID::eqQ1, ParamID::eqLevel1, ParamID::eqFreq2, ParamID::eqQ2,
                      ParamID::eqLevel2, ParamID::eqFreq3, ParamID::eqQ3, ParamID::eqLevel3 })
        draws.push_back ({ id, next() });
    draws.push_back ({ ParamID::driveSwitch, on (next(), 0.2f) });
    // Three types sit at 0, 0.5 and 1. A draw of 0.6 gives 1.2, rounds to 1 and is stored as 0.5.
    draws.push_back ({ ParamID::driveType, (float) juce::roundToInt (2.0f * next()) * 0.5f });
    draws.push_back ({ ParamID::driveAmount, next() });
    draws.push_back ({ ParamID::driveTone, next() });
    draws.push_back ({ ParamID::filterSwitch, on (next(), 0.2f) });
    draws.push_back ({ ParamID::filterType, on (next(), 0.5f) });
    draws.push_back ({ ParamID::filterCut, next() });
    draws.push_back ({ ParamID::filterRes, next() });
    draws.push_back ({ ParamID::compSwitch, on (next(), 0.2f) });
    // Scaling by 4 reaches indexes 0 to 4 only, so the sixth type, Slow AR, is never drawn. A draw
    // of 0.9 gives 3.6, rounds to 4 and is stored as 4/19.
    draws.push_back ({ ParamID::compType, (float) juce::roundToInt (4.0f * next()) / 19.0f });
    draws.push_back ({ ParamID::compAmount, next() });
    draws.push_back ({ ParamID::separationSwitch, on (next(), 0.5f) });
    draws.push_back ({ ParamID::separationDouble, on (next(), 0.5f) });
    draws.push_back ({ ParamID::separationAmount, next() });

    ASSERT_EQ (draws.size(), 24u);

    for (const auto& [id, value] : draws)
        EXPECT_EQ (parameterValue (id), value) << id;

    // The next number agrees only if both generators have advanced equally far, which catches a
    // surplus draw that was not stored in any parameter.
    EXPECT_EQ (e.random.nextInt(), expected.nextInt()) << "exactly 24 draws";

    EXPECT_EQ (parameterValue (ParamID::input), 0.3f);
    EXPECT_EQ (parameterValue (ParamID::output), 0.7f);
    EXPECT_EQ (parameterValue (ParamID::limitSwitch), 1.0f);
    EXPECT_EQ (parameterValue (ParamID::mix), 0.6f);
    EXPECT_EQ (parameterValue (ParamID::power), 0.0f);
}

TEST_F (EditorActions, oneUndoTakesBackAWholeRandomize)
{
    auto& e = openEditor();
    // Puts a user action ahead of the first randomize. If undo reached too far, it would take this
    // drag back too and the snapshots would differ.
    dragParameter (ParamID::eqFreq1, 0.9f);

    for (int round = 0; round < 20; ++round)
    {
        const auto before = allValues();
        e.randomizeParameters();

        // Turns the stored value back into an index. The division and multiplication by 19 leave a
        // small float error, hence the tolerances on both checks.
        const float compIndex = parameterValue (ParamID::compType) * 19.0f;
        EXPECT_NEAR (compIndex, std::round (compIndex), 1.0e-4f);
        EXPECT_LE (compIndex, 4.0001f) << "never Slow AR";

        e.applyMainMenuChoice (Editor::undoItem);
        EXPECT_EQ (allValues(), before) << "round " << round;
        // Redo brings the random values back, so each round starts from a different state than the
        // one before it.
        e.applyMainMenuChoice (Editor::redoItem);
    }
}

TEST_F (EditorActions, eachKnobDragIsItsOwnUndoStep)
{
    auto& e = openEditor();
    startUndoHistoryHere();

    // 30 / 150 = 0.2 on top of the starting 0.22 gives 0.42.
    dragKnob (e.eqFreq1Slider, 30.0f);    // 30 of the 150 pixels of the full range
    const float draggedFreq = parameterValue (ParamID::eqFreq1);
    EXPECT_NEAR (draggedFreq, 0.42f, 1.0e-3f);

    // The mix starts at its maximum of 1.0, so this drag goes down, by the same 0.2.
    dragKnob (e.mixSlider, -30.0f);
    EXPECT_NEAR (parameterValue (ParamID::mix), 0.8f, 1.0e-3f);

    e.applyMainMenuChoice (Editor::undoItem);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::mix), 1.0f);
    EXPECT_EQ (parameterValue (ParamID::eqFreq1), draggedFreq);

    e.applyMainMenuChoice (Editor::undoItem);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::eqFreq1), 0.22f);
    EXPECT_FALSE (processor->undoManager.canUndo());

    // Two drags of the same knob are two steps as well.
    dragParameter (ParamID::input, 0.6f);
    // Undo must stop at 0.6, the end of the first drag. Merged drags would go back to the value
    // before both.
    dragParameter (ParamID::input, 0.7f);
    e.applyMainMenuChoice (Editor::undoItem);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::input), 0.6f);
}

//==============================================================================
TEST_F (EditorActions, bandButtonsShowTheirBandEvenWhenAlreadySelected)
{
    auto& e = openEditor();

    // The second pass clicks a band that is already selected, and every expectation has to hold
    // again. Buttons count from 1 and selectedBand from 0; the dimmers cover the two bands that
    // are not selected.
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        e.buttonClicked (&e.bandButton2);
        EXPECT_EQ (processor->selectedBand, 1);
        EXPECT_TRUE (e.eqFreq2Slider.isVisible());
        EXPECT_TRUE (e.eqLevel2Label.isVisible());
        EXPECT_FALSE (e.eqFreq1Slider.isVisible());
        EXPECT_FALSE (e.bandDimmer2.isVisible());
        EXPECT_TRUE (e.bandDimmer1.isVisible());
        EXPECT_TRUE (e.bandDimmer3.isVisible());
    }

    e.buttonClicked (&e.bandButton3);
    EXPECT_EQ (processor->selectedBand, 2);
    EXPECT_TRUE (e.eqQ3Slider.isVisible());
    e.buttonClicked (&e.bandButton1);
    EXPECT_EQ (processor->selectedBand, 0);
    EXPECT_TRUE (e.eqQ1Slider.isVisible());
}

TEST_F (EditorActions, pageButtonsSwitchBetweenTheMainAndAboutPages)
{
    auto& e = openEditor();

    // Two buttons lead back from the about page. The back button and the preset name button serve
    // as markers, since each shows on only one of the two pages.
    for (auto* back : { &e.backButton, &e.aboutCloseButton })
    {
        e.buttonClicked (&e.aboutButton);
        EXPECT_TRUE (e.backButton.isVisible());
        EXPECT_FALSE (e.presetNameButton.isVisible());

        e.buttonClicked (back);
        EXPECT_FALSE (e.backButton.isVisible());
        EXPECT_TRUE (e.presetNameButton.isVisible());
    }
}
