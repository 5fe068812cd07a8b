/*
 * Decides which children of the editor can be seen. showAboutPanel swaps the background and sets
 * visibility for a whole page, while showEqBand changes only the band controls within the main
 * page. Both apply the same rule, knobs and labels for the chosen band and dimmers on the other
 * two, so a change to one must be made in the other. The link between them is
 * audioProcessor.selectedBand, which showAboutPanel reads and showEqBand neither reads nor writes.
 */
#include "PluginEditor.h"

// Both pages share the same children: a page switch swaps the background and sets every child's
// visibility. Neither call changes any parameter, preset or processor state.

void QuillonAudioProcessorEditor::showAboutPanel (bool show)
{
    const int s = audioProcessor.uiScale;

    // With a scale other than 1 or 2 the background stays as it is, though the children below
    // still switch.
    if (s == 1)
        skin.setImageIndex (show ? Skin::aboutPageScale1 : Skin::mainPageScale1);
    else if (s == 2)
        skin.setImageIndex (show ? Skin::aboutPageScale2 : Skin::mainPageScale2);

    const bool main = ! show;
    using Components = std::initializer_list<juce::Component*>;

    // enterRenameMode hides these four, so showing them again here also completes the way out of a
    // rename.
    for (auto* c : Components { &mainMenuButton, &prevPresetButton, &presetNameButton, &nextPresetButton })
        c->setVisible (main);

    // Either page switch abandons a rename in progress.
    renameEditor.setVisible (false);
    // The typed name is dropped without saving; enterRenameMode fills the field from presetName
    // again.
    renameSaveButton.setVisible (false);
    renameCancelButton.setVisible (false);

    randomizeButton.setVisible (main);
    aboutButton.setVisible (main);

    aboutCloseButton.setVisible (show);
    backButton.setVisible (show);
    versionLabel.setVisible (show);

    // Both links belong to the main page and disappear on the About page. The Components type lets
    // one list mix component classes, which auto* alone could not deduce.
    for (auto* c : Components { &designCreditLink, &makerLink, &eqSwitch, &filterGraph,
                                &bandButton1, &bandButton2, &bandButton3 })
        c->setVisible (main);

    // On return the band view is the one showEqBand (selectedBand) leaves.
    const int band = audioProcessor.selectedBand;

    // The row number is the zero-based band, as in dimmers below: row 0 holds the members numbered
    // 1.
    const Components bandKnobsAndLabels[3] = {
        { &eqFreq1Slider, &eqQ1Slider, &eqLevel1Slider, &eqFreq1Label, &eqQ1Label, &eqLevel1Label },
        { &eqFreq2Slider, &eqQ2Slider, &eqLevel2Slider, &eqFreq2Label, &eqQ2Label, &eqLevel2Label },
        { &eqFreq3Slider, &eqQ3Slider, &eqLevel3Slider, &eqFreq3Label, &eqQ3Label, &eqLevel3Label }
    };
    RectDrawComp* const dimmers[3] = { &bandDimmer1, &bandDimmer2, &bandDimmer3 };

    // With band 1 on the main page, row 1 is shown and dimmers 0 and 2 are visible; on the About
    // page main is false and everything here is hidden.
    for (int b = 0; b < 3; ++b)
        for (auto* c : bandKnobsAndLabels[b])
            c->setVisible (main && b == band);

    for (int b = 0; b < 3; ++b)
        dimmers[b]->setVisible (main && b != band);

    // A new main page control must be added to one of these lists, or it stays visible on the
    // About page. The timer goes on setting hidden meters, so they are current on return.
    for (auto* c : Components { &driveTypeButton, &driveSwitch, &driveAmountSlider, &driveToneSlider,
                                &driveAmountLabel, &driveToneLabel,
                                &filterTypeButton, &filterSwitch, &filterCutSlider, &filterResSlider,
                                &filterCutLabel, &filterResLabel,
                                &compTypeButton, &compSwitch, &compAmountSlider, &compMeterLeft, &compMeterRight,
                                &compAmountLabel,
                                &separationSwitch, &separationAmountSlider, &separationDoubleButton, &separationLabel,
                                &powerSwitch, &limitButton, &inputSlider, &outputSlider, &mixSlider,
                                &outputMeterLeft, &outputMeterRight, &outputClipLeft, &outputClipRight,
                                &inputMeterLeft, &inputMeterRight, &inputClipLeft, &inputClipRight,
                                &inputLabel, &outputLabel, &mixLabel })
        c->setVisible (main);
}

// Call this only while the main page is showing, since it makes controls visible without checking
// the page. The caller must also store the band in selectedBand, or the next page switch brings
// back the earlier one.
void QuillonAudioProcessorEditor::showEqBand (int band)
{
    // A band outside 0..2 hides all nine knobs and labels and dims all three buttons.
    for (auto* c : { &eqFreq1Slider, &eqQ1Slider, &eqLevel1Slider }) c->setVisible (band == 0);
    for (auto* c : { &eqFreq2Slider, &eqQ2Slider, &eqLevel2Slider }) c->setVisible (band == 1);
    for (auto* c : { &eqFreq3Slider, &eqQ3Slider, &eqLevel3Slider }) c->setVisible (band == 2);

    // Labels need their own loops, because a plain braced list cannot mix sliders and labels.
    for (auto* c : { &eqFreq1Label, &eqQ1Label, &eqLevel1Label }) c->setVisible (band == 0);
    for (auto* c : { &eqFreq2Label, &eqQ2Label, &eqLevel2Label }) c->setVisible (band == 1);
    for (auto* c : { &eqFreq3Label, &eqQ3Label, &eqLevel3Label }) c->setVisible (band == 2);

    // Bands count from 0 and members from 1: band 1 clears bandDimmer2 and shows the other two.
    bandDimmer1.setVisible (band != 0);
    bandDimmer2.setVisible (band != 1);
    bandDimmer3.setVisible (band != 2);
}
