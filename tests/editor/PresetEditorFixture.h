#pragma once

#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "support/MessagePump.h"
#include "support/TemporaryHome.h"

#include <memory>
#include <ostream>

namespace juce
{
    // So that a failed comparison of two lists shows both.
    inline void PrintTo (const StringArray& lines, std::ostream* os)   { *os << "[" << lines.joinIntoString (" | ") << "]"; }
}

// A processor and its editor under a temporary HOME, with helpers to lay out preset folders and
// to read back what the editor wrote. Menus are driven by item id through the editor's apply
// functions; no menu, dialog or message loop runs unless a test pumps messages itself.
class PresetEditor : public ::testing::Test
{
protected:
    using Editor = QuillonAudioProcessorEditor;

    Editor& openEditor()
    {
        if (editorInstance == nullptr)
        {
            auto* created = processor->createEditor();
            editorInstance.reset (dynamic_cast<Editor*> (created));

            if (editorInstance == nullptr)
                delete created;
        }

        EXPECT_NE (editorInstance, nullptr);
        return *editorInstance;
    }

    void closeEditor()      { editorInstance.reset(); }

    void TearDown() override
    {
        editorInstance.reset();   // the processor outlives its editor
        processor.reset();
    }

    //==============================================================================
    juce::File presets() const      { return home.getDataFolder().getChildFile ("Presets"); }

    juce::File category (const juce::String& name) const
    {
        auto folder = presets().getChildFile (name);
        folder.createDirectory();
        return folder;
    }

    // A preset file in the processor's format that sets only Mix (the rest take their defaults),
    // so a test can tell by Mix which file was loaded.
    static juce::File writePreset (const juce::File& file, const juce::String& presetName, float mix)
    {
        juce::XmlElement root ("KadroParameterTree");
        root.setAttribute ("PresetName", presetName);
        auto* param = root.createNewChildElement ("PARAM");
        param->setAttribute ("id", "Mix");
        param->setAttribute ("value", (double) mix);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (root.writeTo (file)) << file.getFullPathName();
        return file;
    }

    static juce::String presetNameIn (const juce::File& file)
    {
        auto xml = juce::parseXML (file);
        return xml != nullptr ? xml->getStringAttribute ("PresetName") : juce::String ("<unreadable>");
    }

    static float mixIn (const juce::File& file)
    {
        if (auto xml = juce::parseXML (file))
            if (auto* param = xml->getChildByAttribute ("id", "Mix"))
                return (float) param->getDoubleAttribute ("value");

        return -1.0f;
    }

    //==============================================================================
    void setParameter (const char* id, float value)
    {
        auto* parameter = processor->parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (value);
    }

    float parameterValue (const char* id) const
    {
        return processor->parameters.getRawParameterValue (id)->load();
    }

    // What a knob drag does through its attachment: one gesture around the value changes.
    void dragParameter (const char* id, float value)
    {
        auto* parameter = processor->parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }

    // The parameter tree records undo steps when it takes the parameters' values, on its own timer.
    void letTreeTakeValues()        { processor->parameters.copyState(); }


    // One line per item: "id text", with " (off)" when disabled and " (ticked)"; "-" for a
    // separator; a sub-menu as "text >" followed by its own items indented by two spaces.
    static juce::StringArray describe (const juce::PopupMenu& menu, const juce::String& indent = {})
    {
        juce::StringArray lines;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
            {
                lines.add (indent + "-");
            }
            else if (item.subMenu != nullptr)
            {
                lines.add (indent + item.text + " >" + (item.isEnabled ? "" : " (off)"));
                lines.addArray (describe (*item.subMenu, indent + "  "));
            }
            else
            {
                lines.add (indent + juce::String (item.itemID) + " " + item.text
                           + (item.isEnabled ? "" : " (off)") + (item.isTicked ? " (ticked)" : ""));
            }
        }

        return lines;
    }

    static juce::StringArray filesBelow (const juce::File& folder)
    {
        juce::StringArray paths;

        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            paths.add (f.getRelativePathFrom (folder));

        paths.sort (false);
        return paths;
    }

    TemporaryHome home;   // first, so that the processor finds its data folder inside it
    std::unique_ptr<QuillonAudioProcessor> processor { std::make_unique<QuillonAudioProcessor>() };
    std::unique_ptr<Editor> editorInstance;
};
