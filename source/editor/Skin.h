#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's background: one of the four embedded artwork images (main page or About page,
// each at display scale 1 and 2), drawn at the top-left corner.
class Skin : public juce::Component
{
public:
    // Image numbers for setImageIndex.
    enum ImageIndex
    {
        mainPageScale1 = 0,
        aboutPageScale1 = 1,
        mainPageScale2 = 2,
        aboutPageScale2 = 3
    };

    Skin();
    ~Skin() override;

    // Any value outside 0..3 shows only the plain fill.
    void setImageIndex (int newIndex);
    int getImageIndex() const noexcept { return imageIndex; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int imageIndex = 0;
    juce::Image mainImage100;
    juce::Image aboutImage100;
    juce::Image mainImage50;
    juce::Image aboutImage50;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Skin)
};
