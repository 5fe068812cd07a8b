#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Popup-menu drawing shared by both look-and-feels; they differ only in palette, font and the few
// steps each one keeps to itself (background, separator).
namespace PopupMenuDrawing
{
    struct ItemColours
    {
        juce::Colour text;
        juce::Colour highlightedText;
        juce::Colour highlight;
    };

    // A non-separator item: highlight, 30 % opacity when inactive, icon or tick column, submenu
    // arrow, text and shortcut text. itemFont is the look-and-feel's menu font.
    void drawItem (juce::LookAndFeel& lookAndFeel, juce::Graphics& g, const juce::Rectangle<int>& area,
                   bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                   const juce::String& text, const juce::String& shortcutKeyText,
                   const juce::Drawable* icon, const ItemColours& colours, const juce::Font& itemFont);

    void drawSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName,
                            const juce::Font& itemFont, juce::Colour textColour);

    void drawUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow,
                          juce::Colour stripColour, juce::Colour arrowColour);

    // heightFactor relates an item's height to its font height.
    void getIdealItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                           juce::Font font, float heightFactor, int& idealWidth, int& idealHeight);
}
