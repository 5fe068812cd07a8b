/*
 * Checks the editor against its processor from both sides: parameters, preset fields or published
 * meter levels are set on the processor and the resulting text, bounds, visibility and meter
 * levels are read from the editor's components, while knobs and switches are moved on the editor
 * and the parameters are read back. A parameter change raises a flag in the processor, and the
 * next tick of the editor serves that flag and updates labels and buttons. The fixture builds the
 * processor on first use and keeps it across several editors within one test. Tests that loop
 * therefore close each editor before opening the next and put back the processor state that later
 * rounds depend on.
 */
#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "support/TemporaryHome.h"

#include <cmath>
#include <functional>
#include "support/MessagePump.h"

#include <map>
#include <set>
#include <thread>


// The plug-in window in process: a processor and its editor under a temporary HOME. The refresh
// timer is driven by calling timerCallback directly (no message loop runs in the tests).
namespace
{
    using Editor = QuillonAudioProcessorEditor;
    using Rect = juce::Rectangle<int>;

    // googletest makes a new fixture object for each test, so processor, editor and home folder
    // never carry over from one test to another. Within a test they do persist, and a loop has to
    // undo its own changes.
    class EditorWindow : public ::testing::Test
    {
    protected:
        // The settings file is read when the processor is built, so a test may write one first.
        QuillonAudioProcessor& processor()
        {
            // Whichever helper runs first builds the processor: openEditor, setParameter and
            // parameterValue all come through here. A settings file written after that first call
            // has no effect until processorInstance is reset.
            if (processorInstance == nullptr)
                processorInstance = std::make_unique<QuillonAudioProcessor>();

            return *processorInstance;
        }

        // Opens a window at the given scale, replacing the scale the processor took from its
        // settings. An editor from an earlier call should be closed first, because
        // editorInstance.reset destroys the old one only after createEditor has already made the
        // new one.
        Editor& openEditor (int scale = 1)
        {
            // Set before createEditor, since the editor takes its size, fonts and images from this
            // value while it is being built.
            processor().uiScale = scale;
            auto* created = processor().createEditor();
            editorInstance.reset (dynamic_cast<Editor*> (created));

            // If the cast fails, editorInstance holds null and nothing owns the created object, so
            // it is deleted here. When createEditor itself returned null, the delete does nothing.
            if (editorInstance == nullptr)
                delete created;

            EXPECT_NE (editorInstance, nullptr) << "createEditor returns the plug-in's own window";
            return *editorInstance;
        }

        // Overwrites the settings with the given XML. The folder is created first because the
        // fresh home does not have to contain it and the file write does not create parent
        // folders; creating a folder that exists is harmless.
        void writeSettingsFile (const juce::String& content)
        {
            auto folder = home.getDataFolder();
            folder.createDirectory();
            folder.getChildFile ("Setting.xml").replaceWithText (content);
        }

        // Takes the value in the host's 0 to 1 range and notifies listeners on the calling thread
        // before it returns. A failed assertion leaves this helper but not the test that called
        // it.
        void setParameter (const char* id, float value)
        {
            auto* parameter = processor().parameters.getParameter (id);
            ASSERT_NE (parameter, nullptr) << id;
            parameter->setValueNotifyingHost (value);
        }

        // Reads the value in the parameter's own range, not the host's normalised one. The id has
        // to name an existing parameter, because getRawParameterValue returns null for an unknown
        // one.
        float parameterValue (const char* id)
        {
            return processor().parameters.getRawParameterValue (id)->load();
        }

        // Stands for that many periods of the refresh timer and needs an open editor. The count
        // matters where the editor itself counts ticks, as in the hold time of the clip lights.
        void tick (int count = 1)
        {
            for (int i = 0; i < count; ++i)
                editorInstance->timerCallback();
        }

        void TearDown() override
        {
            editorInstance.reset();   // the processor outlives its editor
            processorInstance.reset();
        }

        // Declared first so that it is constructed before the processor and destroyed after it.
        // Members go in reverse order, so even without TearDown the editor would go before the
        // processor and the home folder last.
        TemporaryHome home;
        std::unique_ptr<QuillonAudioProcessor> processorInstance;
        std::unique_ptr<Editor> editorInstance;
    };


    // For controls whose rectangle simply multiplies with the scale: scaled (300, 9, 192, 18, 2)
    // gives { 600, 18, 384, 36 }. Knobs have a margin that does not grow, so their rectangles are
    // written out for each scale instead.
    Rect scaled (int x, int y, int w, int h, int s) { return { x * s, y * s, w * s, h * s }; }

    // The build has to define KADRO_TEST_OUTPUT_DIR as a string with the folder's path. The folder
    // is created on demand, and calling this again for an existing folder changes nothing.
    juce::File snapshotFolder()
    {
        juce::File folder (KADRO_TEST_OUTPUT_DIR);
        folder.createDirectory();
        return folder;
    }
}

//==============================================================================
TEST_F (EditorWindow, OpensAtTheSizeOfTheScaleInTheSettingsFile)
{
    for (const auto& [content, width, height] : { std::tuple { "<Setting Scaling=\"2\"/>", 1588, 662 },
                                                  std::tuple { "<Setting Scaling=\"1\"/>", 794, 331 } })
    {
        SCOPED_TRACE (content);
        writeSettingsFile (content);
        // Dropping the processor makes the next processor() call build a new one, which reads the
        // file just written. No editor is open at this point, because each round closes its own at
        // the end.
        processorInstance.reset();
        editorInstance.reset();

        auto& p = processor();
        // Calls createEditor directly, because openEditor would overwrite the scale that came from
        // the settings file and the test would no longer show that the file was read.
        auto* created = p.createEditor();
        editorInstance.reset (dynamic_cast<Editor*> (created));
        ASSERT_NE (editorInstance, nullptr);

        EXPECT_EQ (editorInstance->getWidth(), width);
        EXPECT_EQ (editorInstance->getHeight(), height);
        EXPECT_EQ (editorInstance->skin.getBounds(), editorInstance->getLocalBounds());
        // Closed here so that the next round can destroy the processor without an editor still
        // attached to it.
        editorInstance.reset();
    }
}

// A sample of the face's geometry, at both scales: knobs keep a 4-pixel margin at both scales,
// the curve display is inset one pixel left and right, every dimmer covers its band button.
TEST_F (EditorWindow, ControlsSitOnTheirPlacesAtBothScales)
{
    for (int s : { 1, 2 })
    {
        SCOPED_TRACE ("scale " + std::to_string (s));
        auto& e = openEditor (s);

        EXPECT_EQ (e.getWidth(), 794 * s);
        EXPECT_EQ (e.getHeight(), 331 * s);

        // Each row gives the bounds at scale 1 and at scale 2. The input knob covers a 64-pixel
        // area at 67, 82 with 4 pixels around it, giving { 63, 78, 72, 72 }; doubled, the area is
        // 128 pixels at 134, 164, and the same 4 pixels give { 130, 160, 136, 136 }. The curve
        // display takes a base of x 350 and width 224 to 351 and 222, and a doubled base of 700
        // and 448 to 701 and 446.
        const std::vector<std::tuple<const char*, juce::Component*, Rect, Rect>> cases {
            { "filterGraph",      &e.filterGraph,      { 351, 125, 222, 80 }, { 701, 250, 446, 160 } },
            { "inputSlider",      &e.inputSlider,      { 63, 78, 72, 72 },    { 130, 160, 136, 136 } },
            { "inputLabel",       &e.inputLabel,       { 67, 105, 64, 18 },   { 134, 210, 128, 36 } },
            { "eqFreq1Slider",    &e.eqFreq1Slider,    { 346, 215, 72, 72 },  { 696, 434, 136, 136 } },
            { "eqFreq1Label",     &e.eqFreq1Label,     { 350, 242, 64, 18 },  { 700, 484, 128, 36 } },
            { "eqLevel3Slider",   &e.eqLevel3Slider,   { 506, 215, 72, 72 },  { 1016, 434, 136, 136 } },
            { "mixSlider",        &e.mixSlider,        { 143, 78, 72, 72 },   { 290, 160, 136, 136 } },
            { "filterResLabel",   &e.filterResLabel,   { 688, 242, 64, 18 },  { 1376, 484, 128, 36 } },
            { "skin",             &e.skin,             scaled (0, 0, 794, 331, 1), scaled (0, 0, 794, 331, 2) },
            { "debugLabel",       &e.debugLabel,       scaled (0, 0, 100, 20, 1), scaled (0, 0, 100, 20, 2) },
            { "presetNameButton", &e.presetNameButton, scaled (300, 9, 192, 18, 1), scaled (300, 9, 192, 18, 2) },
            { "renameEditor",     &e.renameEditor,     scaled (260, 9, 156, 18, 1), scaled (260, 9, 156, 18, 2) },
            { "bandButton2",      &e.bandButton2,      scaled (474, 98, 47, 11, 1), scaled (474, 98, 47, 11, 2) },
            { "bandDimmer2",      &e.bandDimmer2,      scaled (474, 98, 47, 11, 1), scaled (474, 98, 47, 11, 2) },
            { "bandDimmer3",      &e.bandDimmer3,      scaled (524, 98, 47, 11, 1), scaled (524, 98, 47, 11, 2) },
            { "driveTypeButton",  &e.driveTypeButton,  scaled (700, 53, 39, 17, 1), scaled (700, 53, 39, 17, 2) },
            { "compSwitch",       &e.compSwitch,       scaled (40, 192, 90, 15, 1), scaled (40, 192, 90, 15, 2) },
            { "compMeterLeft",    &e.compMeterLeft,    scaled (184, 220, 2, 52, 1), scaled (184, 220, 2, 52, 2) },
            { "separationDouble", &e.separationDoubleButton, scaled (298, 192, 17, 13, 1), scaled (298, 192, 17, 13, 2) },
            { "inputClipRight",   &e.inputClipRight,   scaled (50, 86, 2, 2, 1), scaled (50, 86, 2, 2, 2) },
            { "outputMeterRight", &e.outputMeterRight, scaled (315, 90, 2, 52, 1), scaled (315, 90, 2, 52, 2) },
            { "aboutCloseButton", &e.aboutCloseButton, scaled (40, 176, 176, 32, 1), scaled (40, 176, 176, 32, 2) },
            { "versionLabel",     &e.versionLabel,     scaled (579, 295, 192, 16, 1), scaled (579, 295, 192, 16, 2) },
            { "backButton",       &e.backButton,       scaled (695, 25, 73, 20, 1), scaled (695, 25, 73, 20, 2) },
            { "makerLink",        &e.makerLink,        scaled (27, 8, 128, 16, 1), scaled (27, 8, 128, 16, 2) },
        };

        // Bounds are relative to the parent, so for direct children of the editor they are
        // positions in the window.
        for (const auto& [name, component, atScale1, atScale2] : cases)
            EXPECT_EQ (component->getBounds(), s == 1 ? atScale1 : atScale2) << name;

        editorInstance.reset();
    }
}

TEST_F (EditorWindow, ScaleSwitchRedoesFontsRingsAndBackground)
{
    // Switches the scale of one editor that stays open, unlike the geometry test, which builds a
    // new editor for each scale. What is checked is that nothing set up at construction keeps its
    // old value.
    auto& e = openEditor (1);

    // Compares everything that depends on the scale with what scale s should give. It is used on
    // the freshly opened window as well as after each switch, so both paths have to end in the
    // same state.
    auto check = [this, &e] (int s)
    {
        SCOPED_TRACE ("scale " + std::to_string (s));
        EXPECT_EQ (e.getWidth(), 794 * s);
        EXPECT_EQ (e.eqFreq1Slider.getBounds(), s == 1 ? Rect (346, 215, 72, 72) : Rect (696, 434, 136, 136));
        EXPECT_EQ (e.skin.getImageIndex(), s == 1 ? Skin::mainPageScale1 : Skin::mainPageScale2);
        EXPECT_FLOAT_EQ (e.renameEditor.getFont().getHeight(), 11.0f * (float) s);
        EXPECT_TRUE (e.renameEditor.getFont().isBold());
        EXPECT_FLOAT_EQ (e.versionLabel.getFont().getHeight(), 11.0f * (float) s);
        EXPECT_FLOAT_EQ (e.mixLabel.getFont().getHeight(), 10.0f * (float) s);
        EXPECT_FLOAT_EQ (e.eqLevel3Label.getFont().getHeight(), 10.0f * (float) s);
        EXPECT_TRUE (e.mixLabel.getFont().isBold());
        EXPECT_FLOAT_EQ (e.knobLookAndFeel.innerProportion, s == 2 ? 0.945f : 0.95f);
        EXPECT_FLOAT_EQ (e.bipolarKnobLookAndFeel.innerProportion, s == 2 ? 0.945f : 0.95f);
        EXPECT_EQ (e.bipolarKnobLookAndFeel.rotaryStyle, LooknFeel1::bipolar);
        // The loop below renames the preset just before each switch, so a match shows that the
        // rename field was filled again during the switch and did not keep its text from
        // construction.
        EXPECT_EQ (e.renameEditor.getText(), processor().presetName);

        // Each look-and-feel object keeps its own copy of the scale and draws with it. A new one
        // with such a copy belongs in this list, or a stale value in it would go unnoticed.
        for (int copy : { e.buttonLookAndFeel.uiScale, e.switchLookAndFeel.uiScale, e.limitLookAndFeel.uiScale,
                          e.doubleLookAndFeel.uiScale, e.knobLookAndFeel.uiScale,
                          e.bipolarKnobLookAndFeel.uiScale, e.backButtonLookAndFeel.uiScale })
            EXPECT_EQ (copy, s);
    };

    check (1);

    // What the UI Scaling menu does.
    for (int s : { 2, 2, 1 })
    {
        // The rounds run 2, 2, 1: up, the same scale again, and back down. The repeat catches
        // anything that would multiply the current size instead of setting it, which would give
        // 3176 pixels of width instead of 1588.
        processor().presetName = "Renamed " + juce::String (s);
        // Neither applyScale nor layoutComponents takes an argument, so the new scale has to be in
        // the processor before they are called.
        processor().uiScale = s;
        e.applyScale();
        e.layoutComponents();
        check (s);
    }
}

//==============================================================================
namespace
{
    // Collects the direct children whose own visible flag is set. That flag does not depend on the
    // editor being on the desktop, which it is not here. Comparing whole sets makes a control that
    // is wrongly shown fail just as one that is missing.
    std::set<juce::Component*> visibleChildren (Editor& e)
    {
        std::set<juce::Component*> result;

        for (auto* child : e.getChildren())
            if (child->isVisible())
                result.insert (child);

        return result;
    }

    // Bands count from 0 while the member names count from 1, so band 0 gives the eqFreq1 group.
    // Anything other than 0 or 1 gives the third group; callers pass 0 to 2.
    std::vector<juce::Component*> bandControls (Editor& e, int band)
    {
        switch (band)
        {
            case 0:  return { &e.eqFreq1Slider, &e.eqQ1Slider, &e.eqLevel1Slider, &e.eqFreq1Label, &e.eqQ1Label, &e.eqLevel1Label };
            case 1:  return { &e.eqFreq2Slider, &e.eqQ2Slider, &e.eqLevel2Slider, &e.eqFreq2Label, &e.eqQ2Label, &e.eqLevel2Label };
            default: return { &e.eqFreq3Slider, &e.eqQ3Slider, &e.eqLevel3Slider, &e.eqFreq3Label, &e.eqQ3Label, &e.eqLevel3Label };
        }
    }

    // Everything the main page shows with the given band on view.
    std::set<juce::Component*> mainPage (Editor& e, int band)
    {
        // A control added to the main page has to be added here too, since the tests compare this
        // set for equality. Controls left out, such as renameEditor, debugLabel and
        // aboutCloseButton, are thereby required to be hidden.
        std::set<juce::Component*> result {
            &e.skin, &e.mainMenuButton, &e.prevPresetButton, &e.presetNameButton, &e.nextPresetButton,
            &e.randomizeButton, &e.aboutButton, &e.designCreditLink, &e.makerLink,
            &e.eqSwitch, &e.filterGraph, &e.bandButton1, &e.bandButton2, &e.bandButton3,
            &e.driveTypeButton, &e.driveSwitch, &e.driveAmountSlider, &e.driveToneSlider, &e.driveAmountLabel, &e.driveToneLabel,
            &e.filterTypeButton, &e.filterSwitch, &e.filterCutSlider, &e.filterResSlider, &e.filterCutLabel, &e.filterResLabel,
            &e.compTypeButton, &e.compSwitch, &e.compAmountSlider, &e.compMeterLeft, &e.compMeterRight, &e.compAmountLabel,
            &e.separationSwitch, &e.separationAmountSlider, &e.separationDoubleButton, &e.separationLabel,
            &e.powerSwitch, &e.limitButton, &e.inputSlider, &e.outputSlider, &e.mixSlider,
            &e.outputMeterLeft, &e.outputMeterRight, &e.outputClipLeft, &e.outputClipRight,
            &e.inputMeterLeft, &e.inputMeterRight, &e.inputClipLeft, &e.inputClipRight,
            &e.inputLabel, &e.outputLabel, &e.mixLabel
        };

        for (auto* c : bandControls (e, band))
            result.insert (c);

        RectDrawComp* dimmers[3] = { &e.bandDimmer1, &e.bandDimmer2, &e.bandDimmer3 };

        // The band on view has its dimmer hidden and the other two have theirs shown: with band 0,
        // bandDimmer2 and bandDimmer3 join the set.
        for (int b = 0; b < 3; ++b)
            if (b != band)
                result.insert (dimmers[b]);

        return result;
    }
}

TEST_F (EditorWindow, OpensOnTheMainPageWithTheSelectedBand)
{
    for (int band : { 0, 2 })
    {
        SCOPED_TRACE ("band " + std::to_string (band));
        // Set before the editor is built and followed by no call to showEqBand or tick, so the
        // constructor alone has to bring up the right band.
        processor().selectedBand = band;
        auto& e = openEditor();

        EXPECT_EQ (visibleChildren (e), mainPage (e, band));
        EXPECT_EQ (e.skin.getImageIndex(), Skin::mainPageScale1);
        editorInstance.reset();
    }
}

TEST_F (EditorWindow, AboutPageShowsOnlyItsOwnControlsAndReturnRestoresTheBandView)
{
    for (int s : { 1, 2 })
    {
        SCOPED_TRACE ("scale " + std::to_string (s));
        auto& e = openEditor (s);

        // A rename in progress is abandoned by the page switch.
        e.renameEditor.setVisible (true);
        e.renameSaveButton.setVisible (true);
        e.renameCancelButton.setVisible (true);

        // The three rename controls were made visible just above, so the exact set expected next
        // also proves that the page switch hides them.
        e.showAboutPanel (true);
        EXPECT_EQ (visibleChildren (e), (std::set<juce::Component*> { &e.skin, &e.aboutCloseButton, &e.backButton, &e.versionLabel }));
        EXPECT_EQ (e.skin.getImageIndex(), s == 1 ? Skin::aboutPageScale1 : Skin::aboutPageScale2);
        // The expected text is a literal, so a change of version or build number has to be made
        // here as well.
        EXPECT_EQ (e.versionLabel.getText(), "Version 1.0.2 build 16");

        // The band changes while the about page is covering it. Returning must therefore read
        // selectedBand again: the window opened on band 0 and has to come back showing band 1.
        processor().selectedBand = 1;
        e.showAboutPanel (false);
        EXPECT_EQ (visibleChildren (e), mainPage (e, 1));
        EXPECT_EQ (e.skin.getImageIndex(), s == 1 ? Skin::mainPageScale1 : Skin::mainPageScale2);

        // The processor survives into the round at scale 2, which should again open on band 0 and
        // return on band 1.
        processor().selectedBand = 0;
        editorInstance.reset();
    }
}

TEST_F (EditorWindow, BandViewShowsOneBandAndDimsTheOtherButtons)
{
    auto& e = openEditor();

    for (int band : { 1, 2, 0 })
    {
        SCOPED_TRACE ("band " + std::to_string (band));
        e.showEqBand (band);

        // Goes through all 18 band controls after each switch, so a control of the previous band
        // that stayed visible fails as well as one of the new band that did not appear.
        for (int b = 0; b < 3; ++b)
            for (auto* c : bandControls (e, b))
                EXPECT_EQ (c->isVisible(), b == band);

        EXPECT_EQ (e.bandDimmer1.isVisible(), band != 0);
        EXPECT_EQ (e.bandDimmer2.isVisible(), band != 1);
        EXPECT_EQ (e.bandDimmer3.isVisible(), band != 2);
    }

    // An index of 3 matches no band: all band controls are hidden and all three buttons are
    // dimmed.
    e.showEqBand (3);

    for (int b = 0; b < 3; ++b)
        for (auto* c : bandControls (e, b))
            EXPECT_FALSE (c->isVisible());

    EXPECT_TRUE (e.bandDimmer1.isVisible() && e.bandDimmer2.isVisible() && e.bandDimmer3.isVisible());
}

TEST_F (EditorWindow, ClicksOnLabelsDimmersAndArtworkReachTheControlBeneath)
{
    auto& e = openEditor();
    e.setVisible (true);   // as the host's window makes it
    // getComponentAt passes over hidden components, so band 0 has to be on view for its knob to be
    // found beneath its label and for bandDimmer2 to lie over bandButton2.
    e.showEqBand (0);

    // The labels and the dimmer lie in front of what they cover. They are found here only if they
    // stop letting clicks through, which would make the knob or button beneath unusable at that
    // spot.
    EXPECT_EQ (e.getComponentAt (e.eqFreq1Label.getBounds().getCentre()), &e.eqFreq1Slider);
    EXPECT_EQ (e.getComponentAt (e.mixLabel.getBounds().getCentre()), &e.mixSlider);
    EXPECT_EQ (e.getComponentAt (e.bandDimmer2.getBounds().getCentre()), &e.bandButton2);
    EXPECT_EQ (e.getComponentAt (juce::Point<int> (5, 320)), &e);   // plain artwork: the skin takes no clicks

    // Only the compressor switch keeps JUCE's default and takes the keyboard focus.
    EXPECT_TRUE (e.compSwitch.getWantsKeyboardFocus());

    for (juce::Button* b : std::initializer_list<juce::Button*> { &e.powerSwitch, &e.eqSwitch, &e.limitButton,
                                                                &e.separationDoubleButton, &e.presetNameButton,
                                                                &e.bandButton1, &e.makerLink })
        EXPECT_FALSE (b->getWantsKeyboardFocus());
}

// Each knob and switch moves the parameter of its own name.
TEST_F (EditorWindow, EveryKnobAndSwitchMovesItsOwnParameter)
{
    auto& e = openEditor();

    const std::vector<std::pair<juce::Slider*, const char*>> knobs {
        { &e.eqFreq1Slider, ParamID::eqFreq1 }, { &e.eqQ1Slider, ParamID::eqQ1 }, { &e.eqLevel1Slider, ParamID::eqLevel1 },
        { &e.eqFreq2Slider, ParamID::eqFreq2 }, { &e.eqQ2Slider, ParamID::eqQ2 }, { &e.eqLevel2Slider, ParamID::eqLevel2 },
        { &e.eqFreq3Slider, ParamID::eqFreq3 }, { &e.eqQ3Slider, ParamID::eqQ3 }, { &e.eqLevel3Slider, ParamID::eqLevel3 },
        { &e.driveAmountSlider, ParamID::driveAmount }, { &e.driveToneSlider, ParamID::driveTone },
        { &e.filterCutSlider, ParamID::filterCut }, { &e.filterResSlider, ParamID::filterRes },
        { &e.compAmountSlider, ParamID::compAmount }, { &e.separationAmountSlider, ParamID::separationAmount },
        { &e.inputSlider, ParamID::input }, { &e.outputSlider, ParamID::output }, { &e.mixSlider, ParamID::mix },
    };

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // Gives each of the 18 knobs a different value within the range, from 0.03 for the first
        // and 0.08 for the second up to 0.88 for the last. A knob attached to the wrong parameter
        // then leaves its own parameter at another value and fails.
        const auto value = 0.03 + 0.05 * (double) i;
        // The synchronous notification makes the attachment write the parameter before setValue
        // returns. An asynchronous one would wait for a message loop that is not running.
        knobs[i].first->setValue (value, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (parameterValue (knobs[i].second), (float) value) << knobs[i].second;
        // A double click goes to the middle of the range on all knobs, whatever the parameter's
        // default: mix opens at 100 but a double click takes it to 0.5, which reads 50.
        EXPECT_EQ (knobs[i].first->getDoubleClickReturnValue(), 0.5) << knobs[i].second;
    }

    const std::vector<std::pair<juce::Button*, const char*>> switches {
        { &e.eqSwitch, ParamID::eqSwitch }, { &e.driveSwitch, ParamID::driveSwitch },
        { &e.filterSwitch, ParamID::filterSwitch }, { &e.compSwitch, ParamID::compSwitch },
        { &e.separationSwitch, ParamID::separationSwitch }, { &e.separationDoubleButton, ParamID::separationDouble },
        { &e.powerSwitch, ParamID::power }, { &e.limitButton, ParamID::limitSwitch },
    };

    for (const auto& [button, id] : switches)
    {
        // Flips whatever state the switch opens in, so the check does not depend on the defaults
        // and a switch that is already on cannot pass without having an effect.
        const bool wasOn = parameterValue (id) > 0.5f;
        button->setToggleState (! wasOn, juce::sendNotificationSync);
        EXPECT_EQ (parameterValue (id) > 0.5f, ! wasOn) << id;
    }
}

//==============================================================================
TEST_F (EditorWindow, OpensWithLabelsAndTypeTextsOfTheDefaults)
{
    auto& e = openEditor();

    const std::vector<std::tuple<const char*, juce::Label*, juce::String>> expected {
        { "eqFreq1", &e.eqFreq1Label, "1330" }, { "eqQ1", &e.eqQ1Label, "0.50" }, { "eqLevel1", &e.eqLevel1Label, "0.0" },
        { "driveAmount", &e.driveAmountLabel, "2.0" }, { "driveTone", &e.driveToneLabel, "9.0" },
        { "filterCut", &e.filterCutLabel, "5.0" }, { "filterRes", &e.filterResLabel, "1.0" },
        { "compAmount", &e.compAmountLabel, "2.0" }, { "separation", &e.separationLabel, "0.0" },
        { "input", &e.inputLabel, "0.0" }, { "output", &e.outputLabel, "0.0" }, { "mix", &e.mixLabel, "100" },
    };

    // The constructor and the timer both write these texts, so they are compared once before and
    // once after a tick. A difference between the two would show as text that changes just after
    // the window opens.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round == 0 ? "after construction" : "after a tick");

        for (const auto& [name, label, text] : expected)
            EXPECT_EQ (label->getText(), text) << name;

        EXPECT_EQ (e.driveTypeButton.getButtonText(), "Drive");
        EXPECT_EQ (e.filterTypeButton.getButtonText(), "LP");
        EXPECT_EQ (e.compTypeButton.getButtonText(), "Soft");
        EXPECT_EQ (e.presetNameButton.getButtonText(), "Default");
        EXPECT_EQ (e.limitButton.getButtonText(), "LIMIT");
        EXPECT_EQ (e.renameSaveButton.getButtonText(), "Save");
        EXPECT_EQ (e.backButton.getButtonText(), "Back");

        tick();
    }
}

TEST_F (EditorWindow, OpensWithTextsOfNonDefaultValues)
{
    // Separation is shown as the distance from the centre, doubled, in percent: 0.25 is 0.25 below
    // 0.5, which gives M:50, and 0.75 gives S:50. For the drive type 0.25 still reads as the first
    // type and 0.75 already as the last.
    const std::vector<std::tuple<std::map<const char*, float>, std::function<juce::String (Editor&)>, juce::String>> cases {
        { { { ParamID::driveType, 1.0f } },  [] (Editor& e) { return e.driveTypeButton.getButtonText(); }, "Sat" },
        { { { ParamID::driveType, 0.25f } }, [] (Editor& e) { return e.driveTypeButton.getButtonText(); }, "Drive" },
        { { { ParamID::driveType, 0.75f } }, [] (Editor& e) { return e.driveTypeButton.getButtonText(); }, "Sat" },
        { { { ParamID::filterType, 0.5f } }, [] (Editor& e) { return e.filterTypeButton.getButtonText(); }, "LP" },
        { { { ParamID::filterType, 1.0f } }, [] (Editor& e) { return e.filterTypeButton.getButtonText(); }, "HP" },
        { { { ParamID::compType, 1.0f } },   [] (Editor& e) { return e.compTypeButton.getButtonText(); }, "Slow AR" },
        { { { ParamID::separationAmount, 0.25f } }, [] (Editor& e) { return e.separationLabel.getText(); }, "M:50" },
        { { { ParamID::separationAmount, 0.75f } }, [] (Editor& e) { return e.separationLabel.getText(); }, "S:50" },
        { { { ParamID::input, 0.0f } },      [] (Editor& e) { return e.inputLabel.getText(); }, "-inf" },
        { { { ParamID::input, 0.25f } },     [] (Editor& e) { return e.inputLabel.getText(); }, "-7.5" },
        { { { ParamID::output, 1.0f } },     [] (Editor& e) { return e.outputLabel.getText(); }, "10.0" },
        { { { ParamID::eqFreq2, 1.0f } },    [] (Editor& e) { return e.eqFreq2Label.getText(); }, "20000" },
        // A level label shows its value only once the timer serves its flag.
        { { { ParamID::eqLevel1, 1.0f } },   [] (Editor& e) { return e.eqLevel1Label.getText(); }, "0.0" },
    };

    for (const auto& [values, text, expected] : cases)
    {
        for (const auto& [id, value] : values)
            setParameter (id, value);

        // Opened after the values are set and read without a tick, so the text comes from
        // construction alone.
        auto& e = openEditor();
        EXPECT_EQ (text (e), expected) << values.begin()->first << " = " << values.begin()->second;
        editorInstance.reset();

        // Puts the defaults back on the processor that all cases share, so that one case cannot
        // influence the next. The editor is already closed and does not see the change.
        for (const auto& [id, value] : values)
            setParameter (id, processor().parameters.getParameter (id)->getDefaultValue());
    }
}

TEST_F (EditorWindow, LabelsAndTypeTextsFollowParameterChangesAtTheNextTick)
{
    auto& e = openEditor();
    // Serves any flags left from opening, so that in the loop below each tick answers to the one
    // parameter just changed.
    tick();

    // The texts are given as functions because they have to be read after the tick, not when the
    // table is built. Values are not put back between cases: each row starts from what the rows
    // before it left, which also tests moving from one extreme to the other.
    const std::vector<std::tuple<const char*, float, std::function<juce::String()>, juce::String>> cases {
        { ParamID::eqFreq1, 0.0f,  [&e] { return e.eqFreq1Label.getText(); }, "20" },
        { ParamID::eqFreq1, 0.5f,  [&e] { return e.eqFreq1Label.getText(); }, "4000" },
        { ParamID::eqFreq1, 1.0f,  [&e] { return e.eqFreq1Label.getText(); }, "20000" },
        { ParamID::eqFreq3, 0.0f,  [&e] { return e.eqFreq3Label.getText(); }, "20" },
        { ParamID::eqQ2, 0.5f,     [&e] { return e.eqQ2Label.getText(); }, "0.50" },
        { ParamID::eqQ3, 1.0f,     [&e] { return e.eqQ3Label.getText(); }, "1.00" },
        { ParamID::eqLevel3, 0.0f, [&e] { return e.eqLevel3Label.getText(); }, "-36.0" },
        { ParamID::eqLevel3, 0.5f, [&e] { return e.eqLevel3Label.getText(); }, "0.0" },
        { ParamID::eqLevel3, 1.0f, [&e] { return e.eqLevel3Label.getText(); }, "12.0" },
        { ParamID::eqLevel1, 1.0f, [&e] { return e.eqLevel1Label.getText(); }, "12.0" },
        { ParamID::input, 0.0f,    [&e] { return e.inputLabel.getText(); }, "-inf" },
        { ParamID::input, 0.5f,    [&e] { return e.inputLabel.getText(); }, "0.0" },
        { ParamID::input, 1.0f,    [&e] { return e.inputLabel.getText(); }, "10.0" },
        { ParamID::output, 0.25f,  [&e] { return e.outputLabel.getText(); }, "-7.5" },
        { ParamID::mix, 1.0f,      [&e] { return e.mixLabel.getText(); }, "100" },
        { ParamID::mix, 0.5f,      [&e] { return e.mixLabel.getText(); }, "50" },
        { ParamID::driveAmount, 0.2f, [&e] { return e.driveAmountLabel.getText(); }, "2.0" },
        { ParamID::driveAmount, 1.0f, [&e] { return e.driveAmountLabel.getText(); }, "10.0" },
        { ParamID::driveTone, 0.0f,   [&e] { return e.driveToneLabel.getText(); }, "0.0" },
        { ParamID::filterCut, 0.33f,  [&e] { return e.filterCutLabel.getText(); }, "3.3" },
        { ParamID::filterRes, 1.0f,   [&e] { return e.filterResLabel.getText(); }, "10.0" },
        { ParamID::compAmount, 0.7f,  [&e] { return e.compAmountLabel.getText(); }, "7.0" },
        { ParamID::separationAmount, 0.3f,   [&e] { return e.separationLabel.getText(); }, "M:40" },
        { ParamID::separationAmount, 0.8f,   [&e] { return e.separationLabel.getText(); }, "S:60" },
        { ParamID::separationAmount, 0.499f, [&e] { return e.separationLabel.getText(); }, "M:0" },
        { ParamID::separationAmount, 0.501f, [&e] { return e.separationLabel.getText(); }, "S:0" },
        { ParamID::separationAmount, 0.5f,   [&e] { return e.separationLabel.getText(); }, "0.0" },
        { ParamID::driveType, 0.25f,  [&e] { return e.driveTypeButton.getButtonText(); }, "Drive" },
        { ParamID::driveType, 0.5f,   [&e] { return e.driveTypeButton.getButtonText(); }, "Dist" },
        { ParamID::driveType, 0.75f,  [&e] { return e.driveTypeButton.getButtonText(); }, "Sat" },
        { ParamID::filterType, 1.0f,  [&e] { return e.filterTypeButton.getButtonText(); }, "HP" },
        { ParamID::filterType, 0.5f,  [&e] { return e.filterTypeButton.getButtonText(); }, "LP" },
        { ParamID::compType, 2.0f / 19.0f, [&e] { return e.compTypeButton.getButtonText(); }, "Heavy" },
        { ParamID::compType, 4.0f / 19.0f, [&e] { return e.compTypeButton.getButtonText(); }, "Attack2" },
        { ParamID::compType, 0.5f,    [&e] { return e.compTypeButton.getButtonText(); }, "Slow AR" },
        { ParamID::compType, 1.0f,    [&e] { return e.compTypeButton.getButtonText(); }, "Slow AR" },
    };

    for (const auto& [id, value, text, expected] : cases)
    {
        // Called on the message thread, where the slider attachment moves its knob before this
        // returns, so one tick is enough. A change from another thread takes the longer way shown
        // in LabelCatchesUpWithAKnobThatFollowsLate.
        setParameter (id, value);
        tick();
        EXPECT_EQ (text(), expected) << id << " = " << value;
    }
}

// The timer clears each flag it serves, and leaves the two switch flags raised so that a switch
// that is off keeps its meters at zero on every tick.
TEST_F (EditorWindow, TickClearsTheFlagsItServes)
{
    auto& e = openEditor();
    auto& p = processor();
    tick();

    // A selection from each group of flags: bands, knobs, types and the preset mark. The first
    // tick has to have cleared them even though no parameter was touched.
    for (auto* flag : { &p.eqBand1Changed, &p.eqBand2Changed, &p.eqBand3Changed, &p.eqFreq1Changed, &p.eqQ3Changed,
                        &p.eqLevel2Changed, &p.driveTypeChanged, &p.driveToneChanged, &p.compTypeChanged,
                        &p.filterTypeChanged, &p.filterResChanged, &p.inputChanged, &p.mixChanged,
                        &p.presetModifiedChanged })
        EXPECT_FALSE (flag->load());

    EXPECT_TRUE (p.compSwitchChanged.load());
    EXPECT_TRUE (p.powerChanged.load());
    (void) e;
}

// Host automation on another thread raises the flag before the knob has followed (the attachment
// moves it asynchronously); the label must still end up with the new value.
TEST_F (EditorWindow, LabelCatchesUpWithAKnobThatFollowsLate)
{
    auto& e = openEditor();
    tick();

    // On a thread other than the message thread the attachment only posts an update for its knob,
    // while the flag is raised at once. Joining straight away makes the order fixed: the parameter
    // has changed and the knob has not.
    std::thread automation ([this] { setParameter (ParamID::mix, 0.25f); });
    automation.join();

    ASSERT_TRUE (processor().mixChanged.load());
    ASSERT_NE (e.mixSlider.getValue(), 0.25) << "the knob follows only from the message loop";
    tick();
    // The label takes its text from the knob, not from the parameter, so this tick still writes
    // the old 100 although the parameter is already at 0.25.
    EXPECT_EQ (e.mixLabel.getText(), "100");

    dispatchPendingMessages();   // the attachment's asynchronous update
    ASSERT_DOUBLE_EQ (e.mixSlider.getValue(), 0.25);
    // It does not matter here whether the flag outlived the first tick or was raised again when
    // the knob moved. What counts is that the label does not stay at 100 once the knob has
    // arrived.
    tick();
    EXPECT_EQ (e.mixLabel.getText(), "25");
}

//==============================================================================
TEST_F (EditorWindow, PresetNameIsCutToFitAndMarkedWhenModified)
{
    auto& e = openEditor();
    auto& p = processor();

    // Cuts a 40-character string to the wanted length, so 40 is the longest name it can give.
    auto nameOf = [] (int length) { return juce::String::repeatedString ("abcdefghij", 4).substring (0, length); };

    // Name and mark together stay whole up to 31 characters: 31 plain, or 29 plus the 2 of the
    // mark. From 32 on the name is shortened so that the result is exactly 32: 28 plus 4 for the
    // dots, or 26 plus 6 for dots and mark. That is why an unmodified name loses characters at 32
    // and a modified one already at 30.
    const std::vector<std::tuple<int, bool, juce::String>> cases {
        { 31, false, nameOf (31) },
        { 32, false, nameOf (28) + " ..." },
        { 40, false, nameOf (28) + " ..." },
        { 29, true,  nameOf (29) + " *" },
        { 30, true,  nameOf (26) + " ... *" },
        { 0,  true,  " *" },
        { 7,  false, nameOf (7) },
    };

    for (const auto& [length, modified, expected] : cases)
    {
        p.presetName = nameOf (length);
        p.presetModified = modified;
        // The fields are written directly, which raises no flag, so it is raised by hand. Without
        // it the tick would leave the button's text as it was.
        p.presetModifiedChanged = true;
        tick();

        EXPECT_EQ (e.presetNameButton.getButtonText(), expected) << length << (modified ? " modified" : "");
        EXPECT_LE (e.presetNameButton.getButtonText().length(), 32);
        EXPECT_FALSE (p.presetModifiedChanged.load());
    }
}

TEST_F (EditorWindow, KnobTurnMarksThePresetModifiedAtTheNextTick)
{
    auto& e = openEditor();
    tick();
    EXPECT_EQ (e.presetNameButton.getButtonText(), "Default");

    // The change runs from the knob through its attachment to the parameter, and the processor
    // marks the preset modified as a result. The button shows this only when the timer has run.
    e.driveAmountSlider.setValue (0.6, juce::sendNotificationSync);
    tick();
    EXPECT_EQ (e.presetNameButton.getButtonText(), "Default *");
}

TEST_F (EditorWindow, OpensWithTheModifiedMarkWhenThePresetIsModified)
{
    processor().presetName = "Warm Bus";
    processor().presetModified = true;
    // No tick follows, so the mark has to come from the constructor and not from a flag served
    // later.
    auto& e = openEditor();
    EXPECT_EQ (e.presetNameButton.getButtonText(), "Warm Bus *");
}

//==============================================================================
namespace
{
    // Writes what audio processing would otherwise publish, the same for both channels. compGain
    // is a gain and not a reduction: 1 means that the compressor does nothing, and 0.7 shows as a
    // reduction of 0.3.
    void publishLevels (QuillonAudioProcessor& p, float input, float output, float compGain)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            p.inputLevel[(size_t) ch] = input;
            p.outputLevel[(size_t) ch] = output;
            p.compMeterGain[(size_t) ch] = compGain;
        }
    }
}

TEST_F (EditorWindow, MetersShowPublishedLevelsThroughTheirDisplayCurve)
{
    auto& e = openEditor();
    auto& p = processor();
    // With the compressor switched off its meters are held at zero, and the gains published below
    // would not show.
    setParameter (ParamID::compSwitch, 1.0f);

    p.inputLevel[0] = 0.5f;   p.inputLevel[1] = 0.1f;
    p.outputLevel[0] = 0.25f; p.outputLevel[1] = 1.0f;
    p.compMeterGain[0] = 0.75f; p.compMeterGain[1] = 1.0f;
    tick();

    // The curve keeps 0 at 0 and 1 at 1 and lifts what lies between: 0.5 gives 0.4 / 0.5 = 0.8,
    // 0.25 gives 0.2 / 0.35 = 0.571, and 0.1 gives 0.08 / 0.26 = 0.308.
    auto bar = [] (float x) { return 0.8f * x / (0.6f * x + 0.2f); };
    EXPECT_NEAR (e.inputMeterLeft.getLevel(), bar (0.5f), 1e-6);   // 0.8
    EXPECT_NEAR (e.inputMeterRight.getLevel(), bar (0.1f), 1e-6);
    EXPECT_NEAR (e.outputMeterLeft.getLevel(), bar (0.25f), 1e-6);
    EXPECT_NEAR (e.outputMeterRight.getLevel(), 1.0f, 1e-6);
    EXPECT_NEAR (e.compMeterLeft.getLevel(), 0.25f, 1e-6);         // a full bar is full reduction
    EXPECT_NEAR (e.compMeterRight.getLevel(), 0.0f, 1e-6);
    EXPECT_EQ (e.compMeterLeft.getMode(), LevelMeter::hangsDown);
    EXPECT_EQ (e.inputMeterLeft.getMode(), LevelMeter::growsUp);

    // Clip lights are either 0 or 1, hence the exact comparison. They go by the bar and not the
    // raw level: the right output stands at 1.0, above the limit of 0.95, while the left input's
    // 0.8 stays below it.
    EXPECT_EQ (e.outputClipRight.getLevel(), 1.0f);
    EXPECT_EQ (e.outputClipLeft.getLevel(), 0.0f);
    EXPECT_EQ (e.inputClipLeft.getLevel(), 0.0f);

    // Compressor off: its two meters drop to zero, the others stay.
    setParameter (ParamID::compSwitch, 0.0f);
    tick();
    EXPECT_EQ (e.compMeterLeft.getLevel(), 0.0f);
    EXPECT_NEAR (e.inputMeterLeft.getLevel(), 0.8f, 1e-6);

    // Power off: all ten drop to zero within one tick and stay there whatever is published.
    setParameter (ParamID::compSwitch, 1.0f);
    setParameter (ParamID::power, 0.0f);
    tick (3);

    for (auto* meter : { &e.inputMeterLeft, &e.inputMeterRight, &e.outputMeterLeft, &e.outputMeterRight,
                         &e.inputClipLeft, &e.inputClipRight, &e.outputClipLeft, &e.outputClipRight,
                         &e.compMeterLeft, &e.compMeterRight })
        EXPECT_EQ (meter->getLevel(), 0.0f);

    // Exactly 0.5 counts as on for the meters.
    setParameter (ParamID::power, 0.5f);
    // The published levels were never changed, so the left input's 0.5 shows as 0.8 again after a
    // single tick.
    tick();
    EXPECT_NEAR (e.inputMeterLeft.getLevel(), 0.8f, 1e-6);
}

TEST_F (EditorWindow, ClipLightHoldsForSixteenTicksAfterTheLastClip)
{
    auto& e = openEditor();
    auto& p = processor();

    publishLevels (p, 0.9f, 0.9f, 1.0f);   // bar 0.973, above 0.95
    // Each of the five ticks sees a clip and starts the hold time afresh, so the 16 ticks count
    // from the last of them and not from the first.
    tick (5);
    EXPECT_EQ (e.outputClipLeft.getLevel(), 1.0f);
    EXPECT_EQ (e.inputClipRight.getLevel(), 1.0f);

    // The limit of 0.95 on the bar corresponds to a level of about 0.826. With 0.9 above it and
    // 0.82 just below, the two levels also pin down where the limit lies.
    publishLevels (p, 0.82f, 0.82f, 1.0f);  // bar 0.948: no longer clipping
    tick (16);
    EXPECT_EQ (e.outputClipLeft.getLevel(), 1.0f) << "still lit 16 ticks after the last clip";
    EXPECT_EQ (e.inputClipRight.getLevel(), 1.0f);

    tick();
    EXPECT_EQ (e.outputClipLeft.getLevel(), 0.0f) << "dark on the 17th";
    EXPECT_EQ (e.outputClipRight.getLevel(), 0.0f);
    EXPECT_EQ (e.inputClipLeft.getLevel(), 0.0f);
}

TEST_F (EditorWindow, MetersFollowProcessedAudio)
{
    auto& e = openEditor();
    auto& p = processor();
    setParameter (ParamID::compSwitch, 1.0f);
    setParameter (ParamID::compAmount, 1.0f);

    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;
    // Has to come before the first processBlock, since it tells the processor the sample rate and
    // block size.
    p.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // A loud sine on the left only: the left input and output bars rise, the right ones stay
    // low, and the compressor shows gain reduction.
    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // Time runs on from block to block, so the sine has no jump at block borders. The 40
            // blocks make about 0.46 seconds, and the peak of 0.95 gives a bar of about 0.987,
            // enough to light the clip light.
            const auto t = (double) (block * blockSize + i) / rate;
            buffer.setSample (0, i, 0.95f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * t));
            // processBlock writes its output into the same buffer, so both channels are filled
            // anew for each block. Otherwise the right input would be fed what came out of the
            // block before.
            buffer.setSample (1, i, 0.0f);
        }

        p.processBlock (buffer, midi);
    }

    tick();
    EXPECT_GT (e.inputMeterLeft.getLevel(), 0.9f);
    EXPECT_EQ (e.inputClipLeft.getLevel(), 1.0f);
    EXPECT_LT (e.inputMeterRight.getLevel(), 0.01f);
    EXPECT_GT (e.outputMeterLeft.getLevel(), 0.1f);
    EXPECT_GT (e.compMeterLeft.getLevel(), 0.0f);

    // Silence: the published peaks halve every 200 ms, and the bars follow them down.
    for (int block = 0; block < 100; ++block)
    {
        // Cleared inside the loop for the same reason: the output of one block must not become the
        // input of the next. The 100 blocks last about 1.16 seconds, nearly six halvings, which
        // takes a peak of 0.95 to about 0.017 and its bar to about 0.065, far below the limit
        // checked.
        buffer.clear();
        p.processBlock (buffer, midi);
    }

    tick();
    EXPECT_LT (e.inputMeterLeft.getLevel(), 0.5f);
}

//==============================================================================
// Pictures of the whole window for a look by eye, written under the build folder.
TEST_F (EditorWindow, SnapshotsOfBothPagesAtBothScales)
{
    for (int s : { 1, 2 })
    {
        auto& e = openEditor (s);
        setParameter (ParamID::compSwitch, 1.0f);
        // Chosen so that the pictures show the meters at work: the input bar at about 0.86, the
        // output at about 0.97 with its clip lights on, and a gain reduction of 0.3.
        publishLevels (processor(), 0.6f, 0.9f, 0.7f);
        tick();

        for (bool about : { false, true })
        {
            e.showAboutPanel (about);
            // Draws the component into an image without a window on the desktop. At a factor of
            // 1.0 one image pixel is one unit of the component, so the image has exactly the
            // window's size.
            const auto image = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
            EXPECT_EQ (image.getWidth(), 794 * s);
            EXPECT_EQ (image.getHeight(), 331 * s);

            const auto file = snapshotFolder().getChildFile (juce::String (about ? "editor-about" : "editor-main")
                                                             + "-scale" + juce::String (s) + ".png");
            // FileOutputStream appends to a file that already exists. Without deleting it, a
            // second run would put the new picture behind the old one and a viewer would go on
            // showing the old.
            file.deleteFile();
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
            EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        }

        // Switches the compressor back off before the round at scale 2, because the processor and
        // its parameters stay in use.
        e.showAboutPanel (false);
        setParameter (ParamID::compSwitch, 0.0f);
        editorInstance.reset();
    }
}
