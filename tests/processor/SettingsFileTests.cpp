/*
 * Writes a settings file into a temporary home, constructs a fresh processor and checks the UI
 * scale it ends up with. Each check needs a new processor because the scale is read back straight
 * after construction. Only a well-formed document with the expected root, attribute and a
 * supported scale may give 2; everything else falls back to 1.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "support/TemporaryHome.h"

namespace
{
    class SettingsFile : public testing::Test
    {
    protected:
        TemporaryHome home;
        // Built from home, so it has to stay declared after it; members are initialised in
        // declaration order.
        juce::File settings = home.getDataFolder().getChildFile ("Setting.xml");

        void SetUp() override
        {
            ASSERT_TRUE (home.getDataFolder().createDirectory());
        }

        int scaleAfterConstruction()
        {
            QuillonAudioProcessor processor;
            return processor.uiScale;
        }
    };
}

TEST_F (SettingsFile, scaleComesFromTheSettingsFileWhenItIsUsable)
{
    struct Case
    {
        const char* name;
        const char* content;
        int expectedScale;
    };

    const Case cases[] = {
        { "as the editor writes it", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Setting Scaling=\"2\"/>\r\n", 2 },
        { "lower-case root",         "<setting Scaling=\"2\"/>", 2 },
        { "upper-case root",         "<SETTING Scaling='2'/>", 2 },
        { "scale 1",                 "<Setting Scaling=\"1\"/>", 1 },
        { "no Scaling",              "<Setting/>", 1 },
        { "attribute in lower case", "<Setting scaling=\"2\"/>", 1 },
        { "another root",            "<Settings Scaling=\"2\"/>", 1 },
        { "not XML",                 "Scaling=2", 1 },
        { "truncated",               "<Setting Scaling=\"2\"", 1 },
        { "a scale the editor lacks", "<Setting Scaling=\"3\"/>", 1 },
        { "not a number",            "<Setting Scaling=\"big\"/>", 1 },
        { "not UTF-8",               "<Setting Scaling=\"2\" Name=\"\xe4\"/>", 1 },
        { "with a DTD",              "<!DOCTYPE Setting [<!ENTITY two \"2\">]><Setting Scaling=\"&two;\"/>", 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Writes the bytes as they are, so the lone \xe4 reaches the file without being
        // re-encoded.
        ASSERT_TRUE (settings.replaceWithData (c.content, std::strlen (c.content)));
        EXPECT_EQ (scaleAfterConstruction(), c.expectedScale);
    }
}

TEST_F (SettingsFile, missingOrFolderSettingsFileGivesScaleOne)
{
    EXPECT_EQ (scaleAfterConstruction(), 1);

    ASSERT_TRUE (settings.createDirectory());
    EXPECT_EQ (scaleAfterConstruction(), 1);
    // The constructor must also leave the folder in place and not put a file there instead.
    EXPECT_TRUE (settings.isDirectory());
}
