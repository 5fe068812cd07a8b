/*
 * Holds four embedded images and paints the one picked by imageIndex over a dark fill.
 * setImageIndex only stores the number and requests a repaint; paint turns it into an image and a
 * destination size.
 */
#include "Skin.h"
#include "KadroArtwork.h"

namespace
{
    juce::Image loadEmbedded (const char* data, int size)
    {
        // The cache hands back a shared image for data it already holds, so another Skin need not
        // decode it again.
        return juce::ImageCache::getFromMemory (data, size);
    }
}

Skin::Skin()
{
    mainImage100 = loadEmbedded (KadroArtwork::MainPage100_jpg, KadroArtwork::MainPage100_jpgSize);
    aboutImage100 = loadEmbedded (KadroArtwork::AboutPage100_jpg, KadroArtwork::AboutPage100_jpgSize);
    mainImage50 = loadEmbedded (KadroArtwork::MainPage50_jpg, KadroArtwork::MainPage50_jpgSize);
    aboutImage50 = loadEmbedded (KadroArtwork::AboutPage50_jpg, KadroArtwork::AboutPage50_jpgSize);

    imageIndex = mainPageScale1;
    // The size fits the scale 2 images; at scale 1 paint covers only the top-left 794 x 331 of it.
    setSize (1588, 662);
}

Skin::~Skin()
{
    mainImage100 = {};
    aboutImage100 = {};
    mainImage50 = {};
    aboutImage50 = {};
}

void Skin::setImageIndex (int newIndex)
{
    imageIndex = newIndex;
    repaint();
}

void Skin::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101010));

    // Images are drawn with the current colour's opacity.
    g.setColour (juce::Colour (0xff000000));

    const juce::Image* image = nullptr;
    int destWidth = 794, destHeight = 331;

    switch (imageIndex)
    {
        case mainPageScale1:  image = &mainImage50; break;
        case aboutPageScale1: image = &aboutImage50; break;
        case mainPageScale2:  image = &mainImage100;  destWidth = 1588; destHeight = 662; break;
        case aboutPageScale2: image = &aboutImage100; destWidth = 1588; destHeight = 662; break;
        // Leaves before the draw call, so image is never null when it is dereferenced below.
        default: return;
    }

    // Stretched into the fixed destination whatever the image's own pixel size.
    g.drawImage (*image, 0, 0, destWidth, destHeight, 0, 0, image->getWidth(), image->getHeight());
}

void Skin::resized()
{
}
