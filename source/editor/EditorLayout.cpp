/*
 * Fits the editor window to the display scale. placeKnob and layoutComponents turn the unscaled
 * rectangles of FaceLayout into child bounds, while applyScale gives the same scale to the
 * look-and-feel objects, the background image and the fonts. Both read audioProcessor.uiScale and
 * neither changes it, so the scale has to be stored first; setDisplayScale then calls applyScale,
 * layoutComponents and repaint in that order. Visibility is not touched here, so hidden children
 * are placed like visible ones.
 */
#include "PluginEditor.h"
#include "FaceLayout.h"

namespace
{
    // The height is used as given, so callers multiply it by the scale themselves.
    juce::Font boldFont (float height)
    {
        return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold);
    }

    // Slider and value label both take their bounds from one place, so moving a knob in FaceLayout
    // moves its label too.
    void placeKnob (juce::Slider& knob, juce::Label& label, FaceLayout::KnobPlace place, int s)
    {
        knob.setBounds (place.sliderBounds (s));
        label.setBounds (place.valueLabelBounds (s));
    }
}

//==============================================================================
void QuillonAudioProcessorEditor::layoutComponents()
{
    using namespace FaceLayout;

    // The menu stores 1 for "50%" and 2 for "100%", so FaceLayout holds the coordinates of the
    // smaller face. The nested pass reads the same value and asks for the size already set, so
    // setSize calls no further resized() and the nesting ends there.
    const int s = audioProcessor.uiScale;

    // A real size change calls resized() from in here, so a complete nested layout runs first and
    // this one then sets the same bounds again.
    setSize (width * s, height * s);

    debugLabel.setBounds (0, 0, 100 * s, 20 * s);
    skin.setBounds (0, 0, width * s, height * s);

    // The FaceLayout:: prefix is needed wherever a rectangle has the same name as a member: inside
    // this class the plain name finds the component, not the rectangle, in spite of the using
    // directive.
    mainMenuButton.setBounds (FaceLayout::mainMenuButton.scaled (s));
    prevPresetButton.setBounds (FaceLayout::prevPresetButton.scaled (s));
    presetNameButton.setBounds (FaceLayout::presetNameButton.scaled (s));
    nextPresetButton.setBounds (FaceLayout::nextPresetButton.scaled (s));
    randomizeButton.setBounds (FaceLayout::randomizeButton.scaled (s));
    // The rename fields are placed even while hidden, so enterRenameMode only has to switch
    // visibility.
    renameEditor.setBounds (FaceLayout::renameEditor.scaled (s));
    renameSaveButton.setBounds (FaceLayout::renameSaveButton.scaled (s));
    renameCancelButton.setBounds (FaceLayout::renameCancelButton.scaled (s));

    filterGraph.setBounds (filterGraphBounds (s));
    eqSwitch.setBounds (FaceLayout::eqSwitch.scaled (s));
    bandButton1.setBounds (FaceLayout::bandButton1.scaled (s));
    // Each dimmer takes exactly the rectangle of its band button; change the two together.
    bandDimmer1.setBounds (FaceLayout::bandButton1.scaled (s));
    bandButton2.setBounds (FaceLayout::bandButton2.scaled (s));
    bandDimmer2.setBounds (FaceLayout::bandButton2.scaled (s));
    bandButton3.setBounds (FaceLayout::bandButton3.scaled (s));
    bandDimmer3.setBounds (FaceLayout::bandButton3.scaled (s));

    // The three bands share one set of places; only the selected band is visible.
    placeKnob (eqFreq1Slider,  eqFreq1Label,  eqFreqKnob,  s);
    // All nine knobs are placed on every pass, so showEqBand can change bands without a new
    // layout.
    placeKnob (eqQ1Slider,     eqQ1Label,     eqQKnob,     s);
    placeKnob (eqLevel1Slider, eqLevel1Label, eqLevelKnob, s);
    placeKnob (eqFreq2Slider,  eqFreq2Label,  eqFreqKnob,  s);
    placeKnob (eqQ2Slider,     eqQ2Label,     eqQKnob,     s);
    placeKnob (eqLevel2Slider, eqLevel2Label, eqLevelKnob, s);
    placeKnob (eqFreq3Slider,  eqFreq3Label,  eqFreqKnob,  s);
    placeKnob (eqQ3Slider,     eqQ3Label,     eqQKnob,     s);
    placeKnob (eqLevel3Slider, eqLevel3Label, eqLevelKnob, s);

    driveSwitch.setBounds (FaceLayout::driveSwitch.scaled (s));
    driveTypeButton.setBounds (FaceLayout::driveTypeButton.scaled (s));
    // The same two rectangles that placeKnob would set, written out for both drive knobs.
    driveAmountSlider.setBounds (driveAmountKnob.sliderBounds (s));
    driveToneSlider.setBounds (driveToneKnob.sliderBounds (s));
    driveAmountLabel.setBounds (driveAmountKnob.valueLabelBounds (s));
    driveToneLabel.setBounds (driveToneKnob.valueLabelBounds (s));

    filterSwitch.setBounds (FaceLayout::filterSwitch.scaled (s));
    filterTypeButton.setBounds (FaceLayout::filterTypeButton.scaled (s));
    placeKnob (filterCutSlider, filterCutLabel, filterCutKnob, s);
    placeKnob (filterResSlider, filterResLabel, filterResKnob, s);

    compSwitch.setBounds (FaceLayout::compSwitch.scaled (s));
    placeKnob (compAmountSlider, compAmountLabel, compAmountKnob, s);
    compTypeButton.setBounds (FaceLayout::compTypeButton.scaled (s));
    compMeterLeft.setBounds (FaceLayout::compMeterLeft.scaled (s));
    compMeterRight.setBounds (FaceLayout::compMeterRight.scaled (s));

    separationSwitch.setBounds (FaceLayout::separationSwitch.scaled (s));
    separationDoubleButton.setBounds (FaceLayout::separationDoubleButton.scaled (s));
    placeKnob (separationAmountSlider, separationLabel, separationKnob, s);

    powerSwitch.setBounds (FaceLayout::powerSwitch.scaled (s));
    limitButton.setBounds (FaceLayout::limitButton.scaled (s));
    placeKnob (inputSlider, inputLabel, inputKnob, s);
    placeKnob (mixSlider, mixLabel, mixKnob, s);
    placeKnob (outputSlider, outputLabel, outputKnob, s);

    // The clip lights are components separate from the bars, with rectangles of their own;
    // updateClipLight sets them either full or dark.
    inputClipLeft.setBounds (FaceLayout::inputClipLeft.scaled (s));
    inputMeterLeft.setBounds (FaceLayout::inputMeterLeft.scaled (s));
    inputClipRight.setBounds (FaceLayout::inputClipRight.scaled (s));
    inputMeterRight.setBounds (FaceLayout::inputMeterRight.scaled (s));
    outputClipLeft.setBounds (FaceLayout::outputClipLeft.scaled (s));
    outputMeterLeft.setBounds (FaceLayout::outputMeterLeft.scaled (s));
    outputClipRight.setBounds (FaceLayout::outputClipRight.scaled (s));
    outputMeterRight.setBounds (FaceLayout::outputMeterRight.scaled (s));

    // The children of the About page are placed along with the rest, because showAboutPanel does
    // no layout.
    aboutButton.setBounds (FaceLayout::aboutButton.scaled (s));
    aboutCloseButton.setBounds (FaceLayout::aboutCloseButton.scaled (s));
    versionLabel.setBounds (FaceLayout::versionLabel.scaled (s));
    backButton.setBounds (FaceLayout::backButton.scaled (s));
    designCreditLink.setBounds (FaceLayout::designCreditLink.scaled (s));
    makerLink.setBounds (FaceLayout::makerLink.scaled (s));
}

// Sets everything that depends on the scale except bounds. It also puts the main page's background
// back without touching the children, so calling it with the About page open would leave that
// page's controls on the wrong picture. A scale other than 1 or 2 keeps the current image, while
// the fonts still follow the value.
void QuillonAudioProcessorEditor::applyScale()
{
    const int s = audioProcessor.uiScale;

    // A braced list in a range-for needs one pointer type throughout, so an object added here must
    // have exactly the class of its neighbours.
    for (auto* lnf : { &buttonLookAndFeel, &switchLookAndFeel, &limitLookAndFeel, &doubleLookAndFeel })
        lnf->uiScale = s;

    for (auto* lnf : { &knobLookAndFeel, &bipolarKnobLookAndFeel, &backButtonLookAndFeel })
        lnf->uiScale = s;

    // Always the main page: a scale change happens only from the main page's menu.
    if (s == 1)
        skin.setImageIndex (Skin::mainPageScale1);
    else if (s == 2)
        skin.setImageIndex (Skin::mainPageScale2);

    // The ring is a little thicker at scale 2 so that it keeps its weight on the larger face.
    const float innerProportion = (s == 2) ? 0.945f : 0.95f;

    // The back button's look-and-feel receives the scale above but none of these ring settings.
    for (auto* lnf : { &knobLookAndFeel, &bipolarKnobLookAndFeel })
        lnf->setRotaryParameters (1.0f, 1.0f, innerProportion, knobStartAngle, knobEndAngle,
                                          accentColour, panelColour);

    // Heights start from the unscaled size each time, 11 at scale 1 and 22 at scale 2, so repeated
    // scale changes do not add up.
    renameEditor.setFont (boldFont (11.0f * (float) s));
    versionLabel.setFont (boldFont (11.0f * (float) s));

    for (auto* label : { &eqFreq1Label, &eqFreq2Label, &eqFreq3Label, &eqQ1Label, &eqQ2Label, &eqQ3Label,
                         &eqLevel1Label, &eqLevel2Label, &eqLevel3Label,
                         &driveAmountLabel, &driveToneLabel, &filterCutLabel, &filterResLabel, &compAmountLabel,
                         &separationLabel, &inputLabel, &outputLabel, &mixLabel })
        label->setFont (boldFont (10.0f * (float) s));

    // A text editor's font applies to text added after it is set.
    renameEditor.clear();
    // setText does nothing when the text is unchanged, so without the clear above the name would
    // keep its old font. Anything typed but not saved is replaced by the current preset name.
    renameEditor.setText (audioProcessor.presetName, true);
    renameEditor.repaint();
}
