#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "../engine/PluginProcessor.h"
#include "FilterGraph.h"
#include "GestureUndoSteps.h"
#include "LevelMeter.h"
#include "LooknFeel1.h"
#include "LooknFeel4.h"
#include "PresetDialog.h"
#include "PresetFiles.h"
#include "RectDrawComp.h"
#include "Skin.h"

#include <functional>
#include <memory>
#include <optional>

// The plug-in window: a fixed-size skinned face at display scale 1 or 2 (794 x 331 units, one unit
// = uiScale pixels), knobs and switches bound to the parameters, and an 80 ms timer that polls the
// processor's change flags and meters.
//
// Everything here runs on the message thread. The processor outlives the editor.
//
// Members are declared in construction order: each attachment follows the control it binds, so it
// is destroyed first. Children and operations are public so that the window's tests and the
// editor's other source files can reach them by name.
//
// Source files: PluginEditor.cpp (construction, destruction), EditorLayout.cpp (geometry and
// scale), EditorTimer.cpp (the refresh tick and the texts it shares), EditorPages.cpp (About page
// and band view), EditorHandlers.cpp (clicks and the rename field's keys).
class QuillonAudioProcessorEditor  : public juce::AudioProcessorEditor,
                                     public juce::Button::Listener,
                                     public juce::Timer,
                                     public juce::TextEditor::Listener
{
public:
    QuillonAudioProcessorEditor (QuillonAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~QuillonAudioProcessorEditor() override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;

    // Sets the window size and every child's bounds for the processor's current uiScale.
    void layoutComponents();
    // Fonts, the look-and-feels' scale copies, the knob rings and the background image.
    void applyScale();

    void timerCallback() override;
    void updatePresetNameButton (bool modified);
    void updateDriveTypeButton();
    void updateFilterTypeButton();
    void updateCompTypeButton();

    void showAboutPanel (bool show);
    void showEqBand (int band);

    //==============================================================================
    // Clicks and the rename field's keys (EditorHandlers.cpp). The preset bar, the menus, the
    // preset browser, the type menus, randomize and the page and band buttons dispatch from here.
    void buttonClicked (juce::Button*) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    //==============================================================================
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    QuillonAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    Skin skin;

    juce::TextButton mainMenuButton;
    juce::TextButton prevPresetButton;
    juce::TextButton presetNameButton;
    juce::TextButton nextPresetButton;
    juce::TextEditor renameEditor;
    juce::TextButton renameSaveButton;
    juce::TextButton renameCancelButton;
    juce::TextButton randomizeButton;
    juce::Random random;

    juce::TextButton aboutButton;
    juce::TextButton aboutCloseButton;
    juce::TextButton backButton;
    juce::Label versionLabel;
    juce::HyperlinkButton designCreditLink;
    juce::HyperlinkButton makerLink;

    // The preset index: element k < 49 lists the presets of presetSubFolders[k], element 49 those
    // of the presets folder itself. Empty until the first scan.
    static constexpr int numPresetLists = 50;
    juce::Array<juce::File> presetSubFolders;
    juce::Array<juce::File> presetFileLists[numPresetLists];
    int presetFileCounts[numPresetLists] = {};
    int presetSubFolderCount = 0;

    LooknFeel4 buttonLookAndFeel, switchLookAndFeel, limitLookAndFeel, doubleLookAndFeel;
    LooknFeel1 knobLookAndFeel, bipolarKnobLookAndFeel, backButtonLookAndFeel;

    juce::Colour versionTextColour, accentColour, accentOffColour, panelColour, buttonFillColour,
                 band1Colour, band2Colour, band3Colour;

    FilterGraph filterGraph;
    RectDrawComp bandDimmer1, bandDimmer2, bandDimmer3;
    juce::TextButton bandButton1, bandButton2, bandButton3;

    juce::ToggleButton eqSwitch;
    std::unique_ptr<ButtonAttachment> eqSwitchAttachment;

    juce::Slider eqFreq1Slider, eqQ1Slider, eqLevel1Slider;
    std::unique_ptr<SliderAttachment> eqFreq1Attachment, eqQ1Attachment, eqLevel1Attachment;
    juce::Slider eqFreq2Slider, eqQ2Slider, eqLevel2Slider;
    std::unique_ptr<SliderAttachment> eqFreq2Attachment, eqQ2Attachment, eqLevel2Attachment;
    juce::Slider eqFreq3Slider, eqQ3Slider, eqLevel3Slider;
    std::unique_ptr<SliderAttachment> eqFreq3Attachment, eqQ3Attachment, eqLevel3Attachment;

    juce::Label eqFreq1Label, eqQ1Label, eqLevel1Label,
                eqFreq2Label, eqQ2Label, eqLevel2Label,
                eqFreq3Label, eqQ3Label, eqLevel3Label;

    juce::TextButton driveTypeButton;
    juce::ToggleButton driveSwitch;
    std::unique_ptr<ButtonAttachment> driveSwitchAttachment;
    juce::Slider driveAmountSlider, driveToneSlider;
    std::unique_ptr<SliderAttachment> driveAmountAttachment, driveToneAttachment;
    juce::Label driveAmountLabel, driveToneLabel;

    juce::TextButton filterTypeButton;
    juce::ToggleButton filterSwitch;
    std::unique_ptr<ButtonAttachment> filterSwitchAttachment;
    juce::Slider filterCutSlider;
    std::unique_ptr<SliderAttachment> filterCutAttachment;
    juce::Slider filterResSlider;
    std::unique_ptr<SliderAttachment> filterResAttachment;
    juce::Label filterCutLabel, filterResLabel;

    juce::TextButton compTypeButton;
    juce::ToggleButton compSwitch;
    std::unique_ptr<ButtonAttachment> compSwitchAttachment;
    juce::Slider compAmountSlider;
    std::unique_ptr<SliderAttachment> compAmountAttachment;
    LevelMeter compMeterLeft, compMeterRight;
    juce::Label compAmountLabel;

    juce::ToggleButton separationSwitch, separationDoubleButton;
    std::unique_ptr<ButtonAttachment> separationSwitchAttachment;
    juce::Slider separationAmountSlider;
    std::unique_ptr<SliderAttachment> separationAmountAttachment;
    std::unique_ptr<ButtonAttachment> separationDoubleAttachment;
    juce::Label separationLabel;

    juce::ToggleButton powerSwitch;
    std::unique_ptr<ButtonAttachment> powerAttachment;
    juce::ToggleButton limitButton;
    std::unique_ptr<ButtonAttachment> limitAttachment;
    juce::Slider inputSlider;
    std::unique_ptr<SliderAttachment> inputAttachment;
    juce::Slider outputSlider;
    std::unique_ptr<SliderAttachment> outputAttachment;
    juce::Slider mixSlider;
    std::unique_ptr<SliderAttachment> mixAttachment;

    // Clip lights stay lit for 16 ticks after the last tick that saw a clipping level.
    LevelMeter outputMeterLeft, outputMeterRight, outputClipLeft, outputClipRight;
    int outputClipTicks[2] = { 0, 0 };
    LevelMeter inputMeterLeft, inputMeterRight, inputClipLeft, inputClipRight;
    int inputClipTicks[2] = { 0, 0 };

    juce::Label inputLabel, outputLabel, mixLabel;

    juce::Label debugLabel;

    //==============================================================================
    // Presets, menus, randomize and the band buttons (EditorPresetMenus.cpp, EditorPresetBrowser.cpp,
    // EditorTypeMenus.cpp). Every menu is made by a create...Menu function and acted on by an
    // apply...Choice function with the chosen item id (0: dismissed); the file commands take the
    // chosen file in an apply... function. Menus, file dialogs and questions are asynchronous and
    // reach the editor only through a SafePointer, so one still open when the window closes does
    // nothing.
    enum MainMenuItem
    {
        saveItem = 1, renameAndSaveItem = 2, saveAsItem = 3, loadPresetItem = 4, resetPresetItem = 5,
        copyPresetItem = 6, pastePresetItem = 7, openPresetFolderItem = 8, scale50Item = 9,
        scale100Item = 10, manualItem = 11, aboutItem = 12, undoItem = 13, redoItem = 14
    };

    enum class TypeMenu { drive, filter, comp };

    void scanPresetFolders();
    juce::File getCurrentPresetFolder() const;         // the folder of "Save" and rename, on the last scan

    void showMainMenu();
    juce::PopupMenu createMainMenu();
    void applyMainMenuChoice (int itemId);

    void savePreset();
    void enterRenameMode();
    void confirmRename();
    void leaveRenameMode();
    void showSaveAsDialog();
    juce::File getSaveAsStartFile();                    // scans first; what the dialog offers
    void applySaveAs (const juce::File& chosen);        // juce::File(): the dialog was cancelled
    void showLoadDialog();
    void applyLoad (const juce::File& chosen);
    void copyPreset();
    void pastePreset();
    void setDisplayScale (int scale);

    void showPresetBrowser();
    juce::PopupMenu createPresetBrowserMenu();          // scans first; the ids index that scan
    void applyPresetBrowserChoice (int itemId);
    void stepPreset (int step);                         // -1 previous, +1 next, wrapping around

    void showTypeMenu (TypeMenu);
    static const juce::StringArray& getTypeNames (TypeMenu);   // as the type menus list them
    int getCurrentTypeIndex (TypeMenu) const;
    juce::PopupMenu createTypeMenu (TypeMenu, int currentIndex);
    void applyTypeMenuChoice (TypeMenu, int itemId, int indexAtOpening);
    void randomizeParameters();
    void selectBand (int band);

    PresetDialog presetDialog;                          // overwrite questions, "not saved" notices

private:
    void showMenu (juce::PopupMenu, std::function<void (QuillonAudioProcessorEditor&, int)> apply);
    void showFileChooser (const juce::String& title, const juce::File& start, int chooserFlags,
                          std::function<void (QuillonAudioProcessorEditor&, const juce::File&)> apply);
    void setParameter (const char* parameterID, float value);

    void loadPreset (const juce::File&);
    void setFolderIndexFor (const juce::File& presetFileInTree);
    void writeSaveAs (const juce::File& target);
    void writeRename (const juce::File& target, const juce::String& newName, const juce::File& renamedFile);
    void askBeforeOverwriting (const juce::File& target, std::function<void()> write);
    void markPresetSaved (const juce::File&);
    void reportPresetNotSaved (const juce::File&);
    void rememberPresetFile (const juce::File&);
    juce::File getOwnPresetFile() const;

    std::unique_ptr<juce::FileChooser> presetChooser;

    // The file this window last loaded the current preset from or wrote it to, and the preset's
    // name at that time: a rename moves that file only while the name still matches.
    juce::File presetFile;
    juce::String presetFileName;

    GestureUndoSteps gestureUndoSteps { audioProcessor, valueTreeState };
    // End of presets, menus, randomize and band buttons.
    //==============================================================================

private:
    // The knob arc runs from about seven to five o'clock.
    static constexpr float knobStartAngle = 1.28f * juce::MathConstants<float>::pi;
    static constexpr float knobEndAngle   = 2.73f * juce::MathConstants<float>::pi;

    // Construction recipes shared by the controls of one kind.
    void addTextButton (juce::TextButton&, const juce::String& text, juce::LookAndFeel&, juce::Colour textColour,
                        std::optional<juce::Colour> buttonColour = std::nullopt);
    void addSwitch (juce::ToggleButton&, juce::LookAndFeel&, const char* parameterID,
                    std::unique_ptr<ButtonAttachment>&, bool takesKeyboardFocus = false);
    void addKnob (juce::Slider&, juce::LookAndFeel&, const char* parameterID, std::unique_ptr<SliderAttachment>&);
    void addValueLabel (juce::Label&, const juce::String& text, bool visible = true);
    void addMeter (LevelMeter&, int mode);

    float rawValue (const char* parameterID) const;
    void setBandCurve (int band);
    void refreshValueLabel (std::atomic<bool>& flag, juce::Slider&, const char* parameterID,
                            juce::Label&, juce::String (*format) (double));
    void updateMeters();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuillonAudioProcessorEditor)
};
