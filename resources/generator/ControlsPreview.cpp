/*
 * Paints the editor's controls with fixed example values onto a copy of the main page, so the
 * artwork can be judged with its knobs, buttons and meters in place. Each control is created,
 * given its look and value, drawn through paintAt at its place from FaceLayout and then discarded;
 * no window is opened. The integer scale s runs through all of it and has to match the scale the
 * page was rendered at, or the controls land beside their places.
 */
#include "ControlsPreview.h"

#include "editor/FaceLayout.h"
#include "editor/FilterGraph.h"
#include "editor/LevelMeter.h"
#include "editor/LooknFeel1.h"
#include "editor/LooknFeel4.h"
#include "editor/RectDrawComp.h"

namespace ControlsPreview
{
namespace
{
    using namespace FaceLayout;

    const juce::Colour accent (0xff669dcc);

    // Draws one component without a parent. Its size has to be set first because it paints within
    // its own bounds, with its corner at 0, 0; moving the origin puts that corner in place. The
    // saved state undoes the move before the next control.
    void paintAt (juce::Graphics& g, juce::Component& component, juce::Rectangle<int> bounds)
    {
        component.setBounds (bounds);
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (bounds.getPosition());
        component.paintEntireComponent (g, false);
    }
}

juce::Image renderMainPageWithControls (const juce::Image& mainPage, int s)
{
    // A juce::Image shares its pixels when copied by value, so without a real copy the controls
    // would be painted into the caller's page as well.
    auto image = mainPage.createCopy();
    juce::Graphics g (image);

    const auto pi = juce::MathConstants<float>::pi;
    const auto innerProportion = s == 2 ? 0.945f : 0.95f;

    // The looks are declared ahead of the controls that use them, so they outlive each one.
    LooknFeel1 knobs, bipolarKnobs;
    bipolarKnobs.setRotaryStyle (LooknFeel1::bipolar);

    for (auto* lf : { &knobs, &bipolarKnobs })
    {
        lf->uiScale = s;
        lf->setRotaryParameters (1.0f, 1.0f, innerProportion, 1.28f * pi, 2.73f * pi, accent, juce::Colour (0xaa39444e));
    }

    LooknFeel4 buttons, switches, limit, doubleSwitch;
    switches.setToggleColours (accent, juce::Colour (0xff657e91));
    limit.setToggleColours (accent, juce::Colour (0xff657e91));
    limit.setToggleStyle (LooknFeel4::textOnly);
    doubleSwitch.setToggleStyle (LooknFeel4::veilWhenOff);

    for (auto* lf : { &buttons, &switches, &limit, &doubleSwitch })
        lf->uiScale = s;

    // Values are slider positions from 0 to 1. The labels are plain text, not computed from the
    // values, so the two have to be changed together.
    struct Knob { const KnobPlace* place; bool bipolar; double value; const char* label; };
    const Knob knobValues[] = {
        { &inputKnob, true, 0.5, "0.0" }, { &mixKnob, false, 1.0, "100" }, { &outputKnob, true, 0.62, "2.6" },
        { &compAmountKnob, false, 0.2, "2.0" }, { &separationKnob, true, 0.35, "M:30" },
        { &eqFreqKnob, false, 0.3, "1330" }, { &eqQKnob, false, 0.5, "0.50" }, { &eqLevelKnob, true, 0.7, "4.8" },
        { &driveAmountKnob, false, 0.2, "2.0" }, { &driveToneKnob, false, 0.9, "9.0" },
        { &filterCutKnob, false, 0.5, "5.0" }, { &filterResKnob, false, 0.1, "1.0" },
    };

    for (const auto& k : knobValues)
    {
        juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        slider.setRange (0.0, 1.0);
        // No listener is attached and nothing has to react, so the value is set silently.
        slider.setValue (k.value, juce::dontSendNotification);
        slider.setLookAndFeel (k.bipolar ? &bipolarKnobs : &knobs);
        paintAt (g, slider, k.place->sliderBounds (s));
        // Detached before the slider goes out of scope; the look itself is used again for the next
        // knob.
        slider.setLookAndFeel (nullptr);

        juce::Label label ({}, k.label);
        label.setColour (juce::Label::textColourId, accent);
        label.setJustificationType (juce::Justification::centred);
        // The font height grows with the scale, like the bounds of the label.
        label.setFont (juce::Font ((float) (10 * s), juce::Font::bold));
        paintAt (g, label, k.place->valueLabelBounds (s));
    }

    // One switch is shown off, so the preview contains both states of the same look.
    for (auto [box, on] : { std::pair { &powerSwitch, true }, { &eqSwitch, true }, { &driveSwitch, true },
                            { &filterSwitch, false }, { &compSwitch, true }, { &separationSwitch, true } })
    {
        juce::ToggleButton toggle;
        toggle.setToggleState (on, juce::dontSendNotification);
        toggle.setLookAndFeel (&switches);
        paintAt (g, toggle, box->scaled (s));
        toggle.setLookAndFeel (nullptr);
    }

    {
        juce::ToggleButton limitButton ("LIMIT");
        limitButton.setToggleState (true, juce::dontSendNotification);
        limitButton.setLookAndFeel (&limit);
        // Needs the namespace in front, as the local button of the same name hides the layout
        // entry.
        paintAt (g, limitButton, FaceLayout::limitButton.scaled (s));
        limitButton.setLookAndFeel (nullptr);

        // Left in its default off state, the one the veilWhenOff style is set for.
        juce::ToggleButton widen;
        widen.setLookAndFeel (&doubleSwitch);
        paintAt (g, widen, separationDoubleButton.scaled (s));
        widen.setLookAndFeel (nullptr);
    }

    for (auto [box, text] : { std::pair { &driveTypeButton, "Drive" }, { &filterTypeButton, "LP" },
                              { &compTypeButton, "Glue" }, { &presetNameButton, "Init" } })
    {
        juce::TextButton button (text);
        button.setColour (juce::TextButton::textColourOffId, accent);
        button.setLookAndFeel (&buttons);
        paintAt (g, button, box->scaled (s));
        button.setLookAndFeel (nullptr);
    }

    // Each entry holds a place, a level and a mode; the compressor's two meters use mode 1, the
    // others 0. One clip field is at 1 and the rest at 0, so both of its states can be seen.
    for (auto [box, level, mode] : { std::tuple { &inputMeterLeft, 0.62f, 0 }, { &inputMeterRight, 0.55f, 0 },
                                     { &outputMeterLeft, 0.7f, 0 }, { &outputMeterRight, 0.66f, 0 },
                                     { &inputClipLeft, 0.0f, 0 }, { &inputClipRight, 0.0f, 0 },
                                     { &outputClipLeft, 1.0f, 0 }, { &outputClipRight, 0.0f, 0 },
                                     { &compMeterLeft, 0.25f, 1 }, { &compMeterRight, 0.2f, 1 } })
    {
        LevelMeter meter;
        meter.setMode (mode);
        meter.setLevel (level);
        paintAt (g, meter, box->scaled (s));
    }

    FilterGraph graph;
    graph.setBandValues (0, 0.3f, 0.5f, 0.7f);
    graph.setBandValues (1, 0.55f, 0.6f, 0.35f);
    graph.setBandValues (2, 0.7f, 0.5f, 0.6f);
    // Has to agree with the dimming below: band 0 belongs to the first band button, and the other
    // two are covered.
    graph.setSelectedBand (0);
    paintAt (g, graph, filterGraphBounds (s));

    // Painted over the page itself, which already shows the buttons; the first stays uncovered as
    // the selected one.
    for (const auto* band : { &bandButton2, &bandButton3 })
    {
        RectDrawComp dimmer;
        paintAt (g, dimmer, band->scaled (s));
    }

    return image;
}
}
