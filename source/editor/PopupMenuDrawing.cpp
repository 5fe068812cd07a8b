/*
 * Draws the parts of a popup menu and works out item sizes, keeping no state: bounds, fonts and
 * colours all come in as arguments. drawItem cuts its columns off one rectangle, so the order of
 * its steps sets the layout. getIdealItemSize adds two item heights to the text width, and
 * drawItem's icon column and submenu arrow come out of that allowance.
 */
#include "PopupMenuDrawing.h"

namespace PopupMenuDrawing
{

void drawItem (juce::LookAndFeel& lookAndFeel, juce::Graphics& g, const juce::Rectangle<int>& area,
               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
               const juce::String& text, const juce::String& shortcutKeyText,
               const juce::Drawable* icon, const ItemColours& colours, const juce::Font& itemFont)
{
    auto r = area.reduced (1);

    // Narrowing r itself, not just the filled bar, also moves the icon and text of a highlighted
    // item in by two pixels.
    if (isHighlighted)
    {
        r = r.reduced (2, 0);
        g.setColour (colours.highlight);
        g.fillRect (r);
        g.setColour (colours.highlightedText);
    }
    else
    {
        g.setColour (colours.text);
    }

    // Comes after the highlight fill, so the bar keeps its full strength, and after setColour,
    // which would reset the opacity.
    if (! isActive)
        g.setOpacity (0.3f);

    auto font = itemFont;
    const auto maxFontHeight = (float) area.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    // Taken even without an icon or tick, so that texts line up. An item 22 pixels high leaves r
    // 20 high and a column 25 wide.
    const auto iconColumn = r.removeFromLeft (juce::jmin (r.getWidth(), (5 * r.getHeight()) / 4));
    const auto iconArea = iconColumn.reduced (3).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked)
    {
        const auto tick = lookAndFeel.getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea, true));
    }

    if (hasSubMenu)
    {
        // Measured on the unshrunk font so the arrow keeps its size in short items.
        const auto arrowSize = 0.6f * itemFont.getAscent();
        // Cutting the arrow's strip off r here keeps the text and shortcut text, both laid out in
        // r, clear of it.
        const auto x = (float) r.removeFromRight (juce::jmin (r.getWidth(), (int) arrowSize)).getX();
        const auto centreY = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.addTriangle (x, centreY - 0.5f * arrowSize,
                           x, centreY + 0.5f * arrowSize,
                           x + 0.6f * arrowSize, centreY);
        g.fillPath (arrow);
    }

    r.removeFromRight (juce::jmin (3, r.getWidth()));
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1, 0.0f);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void drawSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName,
                        const juce::Font& itemFont, juce::Colour textColour)
{
    g.setFont (itemFont.boldened());
    g.setColour (textColour);
    g.drawFittedText (sectionName,
                      area.getX() + 5, area.getY() + 4, area.getWidth() - 16, (int) ((float) area.getHeight() * 0.8f),
                      juce::Justification::centredLeft, 1, 0.0f);
}

void drawUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow,
                      juce::Colour stripColour, juce::Colour arrowColour)
{
    const auto w = (float) width;
    const auto h = (float) height;

    // Solid at mid-height, fading out towards the bottom edge for the up arrow and towards the top
    // edge for the down arrow.
    g.setGradientFill (juce::ColourGradient (stripColour, 0.0f, h * 0.5f,
                                             stripColour.withAlpha (0.0f), 0.0f, isScrollUpArrow ? h : 0.0f,
                                             false));
    g.fillRect (1, 1, width - 2, height - 2);

    // At a height of 20 the up arrow has its base at y = 12 and its tip at 6; the down arrow swaps
    // the two.
    const auto baseY = h * (isScrollUpArrow ? 0.6f : 0.3f);
    const auto tipY  = h * (isScrollUpArrow ? 0.3f : 0.6f);

    juce::Path arrow;
    arrow.addTriangle (w * 0.5f - h * 0.3f, baseY,
                       w * 0.5f + h * 0.3f, baseY,
                       w * 0.5f, tipY);

    g.setColour (arrowColour);
    g.fillPath (arrow);
}

void getIdealItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                       juce::Font font, float heightFactor, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    if (standardMenuItemHeight > 0)
    {
        // font is a copy, so shrinking it affects only the width measured below. A standard height
        // of 26 with factor 1.3 caps it at 20.
        if (font.getHeight() > (float) standardMenuItemHeight / heightFactor)
            font.setHeight ((float) standardMenuItemHeight / heightFactor);

        idealHeight = standardMenuItemHeight;
    }
    else
    {
        idealHeight = juce::roundToInt (font.getHeight() * heightFactor);
    }

    // Needs idealHeight from either branch above: a text 80 wide in an item 20 high gives 120.
    idealWidth = font.getStringWidth (text) + 2 * idealHeight;
}

}
