/*
 * Builds and tears down the plug-in window. The constructor configures the look-and-feels, adds
 * the children through a few shared recipes that also bind knobs and switches to their parameters,
 * then sizes the window, applies the display scale and starts the refresh timer. Sizing comes
 * after the children are added because setSize leads through resized() to layoutComponents(). The
 * destructor stops the timer, closes open menus, and removes the listeners and look-and-feel
 * pointers while all members still exist.
 */
#include "PluginEditor.h"
#include "ValueLabelText.h"

#include <utility>

namespace
{
    // 12.5 ticks a second. Durations counted in ticks depend on it: the clip lights' 16 ticks last
    // 16 * 80 = 1280 ms.
    constexpr int refreshIntervalMs = 80;
}

//==============================================================================
QuillonAudioProcessorEditor::QuillonAudioProcessorEditor (QuillonAudioProcessor& p,
                                                          juce::AudioProcessorValueTreeState& vts)
    : AudioProcessorEditor (p), audioProcessor (p), valueTreeState (vts)
{
    // Added first so that it lies behind the other children; JUCE puts each newly added child in
    // front. It ignores the mouse.
    addAndMakeVisible (skin);
    skin.setInterceptsMouseClicks (false, false);

    debugLabel.setColour (juce::Label::textColourId, juce::Colour (0xffcccccc));
    debugLabel.setText ("Debug", juce::dontSendNotification);
    debugLabel.setFont (juce::Font (12.0f));
    addAndMakeVisible (debugLabel);
    // addAndMakeVisible turns visibility on, so hiding has to come after it. The same order is
    // used for the other children that start hidden.
    debugLabel.setVisible (false);

    // The colours must be set before the look-and-feels and recipes below, which take them by
    // value; changing a member later would not reach controls already built.
    versionTextColour = juce::Colour (0xffa8a8a8);
    accentColour      = juce::Colour (0xff669dcc);
    accentOffColour   = juce::Colour (0xff657e91);
    panelColour       = juce::Colour (0xaa39444e);
    buttonFillColour  = juce::Colour (0xff232323);
    band1Colour       = juce::Colour (0xffc56161);
    band2Colour       = juce::Colour (0xffc5ba5f);
    band3Colour       = juce::Colour (0xff8ac55f);

    // No style is set here, so these switches keep the default LED ring.
    switchLookAndFeel.setToggleColours (accentColour, accentOffColour);
    limitLookAndFeel.setToggleColours (accentColour, accentOffColour);
    limitLookAndFeel.setToggleStyle (LooknFeel4::textOnly);
    buttonLookAndFeel.setToggleColours (juce::Colour (0xffefefef), juce::Colour (0xffb1b1b1));
    // Needs no toggle colours, as the veil has a fixed one.
    doubleLookAndFeel.setToggleStyle (LooknFeel4::veilWhenOff);
    // Factors of 1.0 put the arc's centre in the middle of the knob: for a width of 40, x + 40 *
    // 0.5 * 1.0 is x + 20. The default factor of 0 would put it at the corner.
    knobLookAndFeel.setRotaryParameters (1.0f, 1.0f, 0.95f, knobStartAngle, knobEndAngle, accentColour, panelColour);
    // For knobs such as gain, level and separation; it differs from knobLookAndFeel in the rotary
    // style alone.
    bipolarKnobLookAndFeel.setRotaryStyle (LooknFeel1::bipolar);
    bipolarKnobLookAndFeel.setRotaryParameters (1.0f, 1.0f, 0.95f, knobStartAngle, knobEndAngle, accentColour, panelColour);

    // Preset bar
    addTextButton (mainMenuButton, {}, buttonLookAndFeel, accentColour, buttonFillColour);
    addTextButton (prevPresetButton, {}, buttonLookAndFeel, accentColour);
    addTextButton (presetNameButton, audioProcessor.presetName, buttonLookAndFeel, accentColour);
    updatePresetNameButton (audioProcessor.presetModified.load());
    addTextButton (nextPresetButton, {}, buttonLookAndFeel, accentColour);

    // Rename field, shown in place of the preset bar while a preset is renamed.
    renameEditor.setMultiLine (false);
    renameEditor.setReadOnly (false);
    renameEditor.setScrollbarsShown (false);
    renameEditor.setCaretVisible (true);
    renameEditor.setPopupMenuEnabled (true);
    renameEditor.setColour (juce::TextEditor::textColourId, accentColour);
    renameEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff151515));
    renameEditor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff808080));
    renameEditor.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xffe4e4e4));
    renameEditor.setText (audioProcessor.presetName, true);
    // Shares the preset bar's look-and-feel, which also supplies the field's background and
    // outline.
    renameEditor.setLookAndFeel (&buttonLookAndFeel);
    addAndMakeVisible (renameEditor);
    renameEditor.addListener (this);
    renameEditor.setVisible (false);

    addTextButton (renameSaveButton, "Save", buttonLookAndFeel, accentColour);
    // The Save and Cancel buttons belong to the rename field and start hidden with it.
    renameSaveButton.setVisible (false);
    addTextButton (renameCancelButton, "Cancel", buttonLookAndFeel, accentColour);
    renameCancelButton.setVisible (false);

    addTextButton (randomizeButton, {}, buttonLookAndFeel, accentColour, buttonFillColour);

    // About page
    versionLabel.setColour (juce::Label::textColourId, versionTextColour.withAlpha (0.6f));
    versionLabel.setText (audioProcessor.versionText, juce::dontSendNotification);
    versionLabel.setJustificationType (juce::Justification::right);
    addAndMakeVisible (versionLabel);
    versionLabel.setVisible (false);

    addTextButton (aboutButton, {}, buttonLookAndFeel, juce::Colour (0xffd6d6d6));
    addTextButton (aboutCloseButton, {}, buttonLookAndFeel, juce::Colour (0xffd6d6d6));
    aboutCloseButton.setVisible (false);
    // Uses its own LooknFeel1 object, unlike the other text buttons, which share
    // buttonLookAndFeel.
    addTextButton (backButton, "Back", backButtonLookAndFeel, juce::Colour (0xffbbbbbb), juce::Colour (0xff101010));
    backButton.setVisible (false);

    // Invisible click areas over the two marks of the artwork.
    for (auto [link, address] : { std::pair { &designCreditLink, KADRO_DESIGN_CREDIT_URL },
                                  std::pair { &makerLink, KADRO_MAKER_URL } })
    {
        link->setButtonText ({});
        addAndMakeVisible (*link);
        link->setVisible (true);
        // JUCE's HyperlinkButton opens its URL by itself; the listener additionally brings the
        // click to buttonClicked.
        link->addListener (this);
        link->setWantsKeyboardFocus (false);
        link->setURL (juce::URL (address));
    }

    // Equaliser
    addTextButton (bandButton1, {}, buttonLookAndFeel, band1Colour);
    addTextButton (bandButton2, {}, buttonLookAndFeel, band2Colour.withAlpha (0.4f));
    addTextButton (bandButton3, {}, buttonLookAndFeel, band3Colour.withAlpha (0.4f));

    // Added after the band buttons, so they lie in front of them; letting the mouse through keeps
    // the buttons clickable.
    for (auto* dimmer : { &bandDimmer1, &bandDimmer2, &bandDimmer3 })
    {
        addAndMakeVisible (*dimmer);
        dimmer->setInterceptsMouseClicks (false, false);
    }

    addSwitch (eqSwitch, switchLookAndFeel, ParamID::eqSwitch, eqSwitchAttachment);

    addKnob (eqFreq1Slider,  knobLookAndFeel,        ParamID::eqFreq1,  eqFreq1Attachment);
    addKnob (eqQ1Slider,     knobLookAndFeel,        ParamID::eqQ1,     eqQ1Attachment);
    addKnob (eqLevel1Slider, bipolarKnobLookAndFeel, ParamID::eqLevel1, eqLevel1Attachment);
    addKnob (eqFreq2Slider,  knobLookAndFeel,        ParamID::eqFreq2,  eqFreq2Attachment);
    addKnob (eqQ2Slider,     knobLookAndFeel,        ParamID::eqQ2,     eqQ2Attachment);
    addKnob (eqLevel2Slider, bipolarKnobLookAndFeel, ParamID::eqLevel2, eqLevel2Attachment);
    addKnob (eqFreq3Slider,  knobLookAndFeel,        ParamID::eqFreq3,  eqFreq3Attachment);
    addKnob (eqQ3Slider,     knobLookAndFeel,        ParamID::eqQ3,     eqQ3Attachment);
    addKnob (eqLevel3Slider, bipolarKnobLookAndFeel, ParamID::eqLevel3, eqLevel3Attachment);

    addAndMakeVisible (filterGraph);

    // Only band 1's labels show before the first band switch; a level label reads "0.0" until the
    // timer serves its flag.
    using namespace ValueLabelText;
    // Reads the parameters directly; the sections further down read their sliders, which hold the
    // same values once attached.
    addValueLabel (eqFreq1Label, frequency (rawValue (ParamID::eqFreq1)));
    addValueLabel (eqFreq2Label, frequency (rawValue (ParamID::eqFreq2)), false);
    addValueLabel (eqFreq3Label, frequency (rawValue (ParamID::eqFreq3)), false);
    addValueLabel (eqQ1Label, bandQ (rawValue (ParamID::eqQ1)));
    addValueLabel (eqQ2Label, bandQ (rawValue (ParamID::eqQ2)), false);
    addValueLabel (eqQ3Label, bandQ (rawValue (ParamID::eqQ3)), false);
    addValueLabel (eqLevel1Label, "0.0");
    addValueLabel (eqLevel2Label, "0.0", false);
    addValueLabel (eqLevel3Label, "0.0", false);

    // The recipes above make every knob of all three bands visible, so the band view is applied
    // after them.
    showEqBand (audioProcessor.selectedBand);
    filterGraph.setSelectedBand (audioProcessor.selectedBand);
    // Raised by hand so that the first timer ticks treat the bands as changed although no
    // parameter has moved. The curves are filled directly below and need not wait for a tick.
    audioProcessor.eqBand1Changed = true;
    audioProcessor.eqBand2Changed = true;
    audioProcessor.eqBand3Changed = true;
    setBandCurve (0);
    setBandCurve (1);
    setBandCurve (2);

    // Drive
    updateDriveTypeButton();
    // addTextButton overwrites the button's text, so the text just set is passed back in; an empty
    // string here would erase it.
    addTextButton (driveTypeButton, driveTypeButton.getButtonText(), buttonLookAndFeel, accentColour);
    addSwitch (driveSwitch, switchLookAndFeel, ParamID::driveSwitch, driveSwitchAttachment);
    addKnob (driveAmountSlider, knobLookAndFeel, ParamID::driveAmount, driveAmountAttachment);
    addKnob (driveToneSlider, knobLookAndFeel, ParamID::driveTone, driveToneAttachment);
    // The label must follow addKnob: creating the attachment copies the parameter's value into the
    // slider, and before that getValue() would return the slider's initial value.
    addValueLabel (driveAmountLabel, tenths (driveAmountSlider.getValue()));
    addValueLabel (driveToneLabel, tenths (driveToneSlider.getValue()));

    // Filter
    updateFilterTypeButton();
    addTextButton (filterTypeButton, filterTypeButton.getButtonText(), buttonLookAndFeel, accentColour);
    addSwitch (filterSwitch, switchLookAndFeel, ParamID::filterSwitch, filterSwitchAttachment);
    addKnob (filterCutSlider, knobLookAndFeel, ParamID::filterCut, filterCutAttachment);
    addKnob (filterResSlider, knobLookAndFeel, ParamID::filterRes, filterResAttachment);
    addValueLabel (filterCutLabel, tenths (filterCutSlider.getValue()));
    addValueLabel (filterResLabel, tenths (filterResSlider.getValue()));

    // Compressor. Like the other type buttons, its text is set before the recipe.
    updateCompTypeButton();
    addTextButton (compTypeButton, compTypeButton.getButtonText(), buttonLookAndFeel, accentColour);
    // The one switch that keeps JUCE's default keyboard focus behaviour; the others are excluded
    // from it.
    addSwitch (compSwitch, switchLookAndFeel, ParamID::compSwitch, compSwitchAttachment, true);
    addKnob (compAmountSlider, knobLookAndFeel, ParamID::compAmount, compAmountAttachment);
    addValueLabel (compAmountLabel, tenths (compAmountSlider.getValue()));
    addMeter (compMeterLeft, LevelMeter::hangsDown);
    addMeter (compMeterRight, LevelMeter::hangsDown);

    // Separation
    addSwitch (separationSwitch, switchLookAndFeel, ParamID::separationSwitch, separationSwitchAttachment);
    addKnob (separationAmountSlider, bipolarKnobLookAndFeel, ParamID::separationAmount, separationAmountAttachment);
    addValueLabel (separationLabel, separation (separationAmountSlider.getValue()));
    separationDoubleButton.setButtonText ({});
    addSwitch (separationDoubleButton, doubleLookAndFeel, ParamID::separationDouble, separationDoubleAttachment);

    // Power, limiter, gains and mix
    addSwitch (powerSwitch, switchLookAndFeel, ParamID::power, powerAttachment);
    // LooknFeel4::textOnly draws nothing but this caption.
    limitButton.setButtonText ("LIMIT");
    addSwitch (limitButton, limitLookAndFeel, ParamID::limitSwitch, limitAttachment);
    addKnob (inputSlider, bipolarKnobLookAndFeel, ParamID::input, inputAttachment);
    addKnob (outputSlider, bipolarKnobLookAndFeel, ParamID::output, outputAttachment);
    addKnob (mixSlider, knobLookAndFeel, ParamID::mix, mixAttachment);

    for (auto* meter : { &outputMeterLeft, &outputMeterRight, &outputClipLeft, &outputClipRight,
                         &inputMeterLeft, &inputMeterRight, &inputClipLeft, &inputClipRight })
        addMeter (*meter, LevelMeter::growsUp);

    outputClipTicks[0] = outputClipTicks[1] = 0;
    inputClipTicks[0] = inputClipTicks[1] = 0;

    addValueLabel (inputLabel, gainDecibels (inputSlider.getValue()));
    addValueLabel (outputLabel, gainDecibels (outputSlider.getValue()));
    addValueLabel (mixLabel, percent (mixSlider.getValue()));

    const int s = audioProcessor.uiScale;
    // At scale 1 the window is 794 x 331 pixels, at scale 2 it is 1588 x 662.
    setSize (794 * s, 331 * s);   // lays the children out through resized()
    applyScale();

    // Started last, so that ticks work on a window that is fully built and laid out.
    startTimer (refreshIntervalMs);
}

QuillonAudioProcessorEditor::~QuillonAudioProcessorEditor()
{
    // No refresh may run while the children are being taken apart.
    stopTimer();

    // A menu still open from this window (the rename field's own, a preset or type menu) goes with
    // it, so that none keeps drawing with a look-and-feel that is about to be destroyed.
    juce::PopupMenu::dismissAllActiveMenus();

    using Buttons = std::initializer_list<juce::Button*>;

    // Buttons made by addTextButton have this editor as a listener. A new button added that way
    // must also join one of the two lists here.
    for (auto* b : Buttons { &mainMenuButton, &prevPresetButton, &presetNameButton, &nextPresetButton,
                             &renameSaveButton, &renameCancelButton })
        b->removeListener (this);

    renameEditor.removeListener (this);

    // The explicit list type is needed because TextButton and HyperlinkButton pointers are mixed;
    // their common base is juce::Button.
    for (auto* b : Buttons { &bandButton1, &bandButton2, &bandButton3, &driveTypeButton, &filterTypeButton,
                             &compTypeButton, &randomizeButton, &aboutButton, &aboutCloseButton, &backButton,
                             &designCreditLink, &makerLink })
        b->removeListener (this);

    // The look-and-feel members are destroyed before the children declared ahead of them (the
    // preset bar, the About page), so no child may still refer to one.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

//==============================================================================
void QuillonAudioProcessorEditor::addTextButton (juce::TextButton& button, const juce::String& text,
                                                 juce::LookAndFeel& lnf, juce::Colour textColour,
                                                 std::optional<juce::Colour> buttonColour)
{
    button.setButtonText (text);
    addAndMakeVisible (button);
    // Clicks arrive in buttonClicked, which receives the button's address.
    button.addListener (this);
    button.setWantsKeyboardFocus (false);
    button.setLookAndFeel (&lnf);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // Without a colour, the button keeps whatever its look-and-feel defines for the background.
    if (buttonColour.has_value())
        button.setColour (juce::TextButton::buttonColourId, *buttonColour);

    // Sets the colour for the untoggled state; a button switched on would take textColourOnId
    // instead.
    button.setColour (juce::TextButton::textColourOffId, textColour);
}

// Adds a toggle and ties it to a parameter. The editor does not listen to it: the attachment
// carries changes both ways between the toggle and the parameter.
void QuillonAudioProcessorEditor::addSwitch (juce::ToggleButton& toggle, juce::LookAndFeel& lnf,
                                             const char* parameterID, std::unique_ptr<ButtonAttachment>& attachment,
                                             bool takesKeyboardFocus)
{
    addAndMakeVisible (toggle);
    toggle.setLookAndFeel (&lnf);

    if (! takesKeyboardFocus)
        toggle.setWantsKeyboardFocus (false);

    toggle.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // Creating the attachment also sets the toggle to the parameter's current state. The ID must
    // name an existing parameter, and the caller's pointer has to stay alive for as long as the
    // binding is wanted.
    attachment = std::make_unique<ButtonAttachment> (valueTreeState, parameterID, toggle);
}

// Adds a rotary knob and ties it to a parameter. After it returns, the slider has the parameter's
// range and current value, which the callers rely on when they fill the value labels.
void QuillonAudioProcessorEditor::addKnob (juce::Slider& knob, juce::LookAndFeel& lnf,
                                           const char* parameterID, std::unique_ptr<SliderAttachment>& attachment)
{
    addAndMakeVisible (knob);
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // There is no text box, so the 80 x 20 size has no visible effect; the value is shown by a
    // separate label.
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
    knob.setMouseDragSensitivity (150);   // pixels of vertical drag for the whole range
    knob.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    knob.setLookAndFeel (&lnf);
    attachment = std::make_unique<SliderAttachment> (valueTreeState, parameterID, knob);

    // After the attachment, which would make a double-click (or alt-click) return the parameter's
    // default: every knob returns to the middle of its range instead.
    knob.setDoubleClickReturnValue (true, 0.5);
}

void QuillonAudioProcessorEditor::addValueLabel (juce::Label& label, const juce::String& text, bool visible)
{
    // Lies across the middle of its knob; mouse clicks go through to the knob.
    label.setColour (juce::Label::textColourId, accentColour);
    label.setJustificationType (juce::Justification::centred);
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
    // This sets the initial text alone; the label is not connected to the slider, so later values
    // have to be written to it by the refresh code.
    label.setText (text, juce::dontSendNotification);

    if (! visible)
        label.setVisible (false);
}

// Adds a meter that shows zero until a level is written to it. The mode is a LevelMeter constant:
// the compressor's two meters hang down, the input and output ones grow up.
void QuillonAudioProcessorEditor::addMeter (LevelMeter& meter, int mode)
{
    addAndMakeVisible (meter);
    meter.setMode (mode);
    meter.setLevel (0.0f);
}

float QuillonAudioProcessorEditor::rawValue (const char* parameterID) const
{
    // The value is in the parameter's own range, not normalised. JUCE returns a null pointer for
    // an unknown ID, so parameterID must be one that the value tree contains. The load is atomic,
    // because the audio thread may read or write the parameter at the same time.
    return valueTreeState.getRawParameterValue (parameterID)->load();
}

// Copies one band's current frequency, Q and level from the parameters to the graph. Bands count
// from 0, while the parameter names count from 1.
void QuillonAudioProcessorEditor::setBandCurve (int band)
{
    // The peak band's Q goes in as its complement, so that the graph holds the shelves' Q
    // inverted and the peak's as it is.
    switch (band)
    {
        case 0: filterGraph.setBandValues (0, rawValue (ParamID::eqFreq1), rawValue (ParamID::eqQ1), rawValue (ParamID::eqLevel1)); break;
        // A Q parameter of 0.3 reaches the graph as 0.7. This assumes a range of 0 to 1, so a
        // change to that range has to be matched here.
        case 1: filterGraph.setBandValues (1, rawValue (ParamID::eqFreq2), 1.0f - rawValue (ParamID::eqQ2), rawValue (ParamID::eqLevel2)); break;
        case 2: filterGraph.setBandValues (2, rawValue (ParamID::eqFreq3), rawValue (ParamID::eqQ3), rawValue (ParamID::eqLevel3)); break;
        // Any other number leaves the graph as it is.
        default: break;
    }
}

//==============================================================================
void QuillonAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Fills the whole window before the children, the skin first, are painted over it.
    g.fillAll (juce::Colour (0xff3d3d3d));
}

void QuillonAudioProcessorEditor::resized()
{
    // Also runs from within the constructor, through setSize, so layoutComponents must not depend
    // on anything set up after that call.
    layoutComponents();
}
