// Writes the four background JPEGs: ArtworkGenerator <image folder> [<preview folder>]
// The optional preview folder receives PNG copies for looking at the result, and the main page
// with the editor's controls painted over it.

#include "ControlsPreview.h"
#include "FaceArtwork.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
    bool writeImage (const juce::Image& image, const juce::File& file, juce::ImageFileFormat& format)
    {
        // FileOutputStream appends to an existing file, so an old image has to go first.
        file.deleteFile();
        juce::FileOutputStream stream (file);

        if (! stream.openedOk() || ! format.writeImageToStream (image, stream))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return false;
        }

        return true;
    }
}

int main (int argc, char** argv)
{
    // Returns 2 for wrong usage, which a calling script can tell from the 1 for a failed write.
    if (argc < 2)
    {
        std::cerr << "usage: kadro_artwork_generator <image folder> [<preview folder>]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInit;   // fonts and the image formats

    // Relative paths count from the working directory; an absolute path is taken as it is.
    const juce::File imageFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // An empty File stands for no preview and is tested for below.
    const juce::File previewFolder = argc > 2 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[2])
                                              : juce::File();
    imageFolder.createDirectory();

    if (previewFolder != juce::File())
        previewFolder.createDirectory();

    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (0.93f);
    juce::PNGImageFormat png;

    bool ok = true;

    for (int scale : { 1, 2 })
    {
        const auto suffix = juce::String (scale == 1 ? "50" : "100");

        // The main page must stay first, as pages[0] is the base for the preview with controls.
        const std::pair<juce::String, juce::Image> pages[] = {
            { "MainPage" + suffix, FaceArtwork::renderMainPage (scale) },
            { "AboutPage" + suffix, FaceArtwork::renderAboutPage (scale) }
        };

        for (const auto& [name, image] : pages)
        {
            // writeImage comes before ok in the expression, so the remaining images are still
            // written after a failure. One failure is enough to keep ok false until the exit code.
            ok = writeImage (image, imageFolder.getChildFile (name + ".jpg"), jpeg) && ok;

            if (previewFolder != juce::File())
                ok = writeImage (image, previewFolder.getChildFile (name + ".png"), png) && ok;
        }

        if (previewFolder != juce::File())
            ok = writeImage (ControlsPreview::renderMainPageWithControls (pages[0].second, scale),
                             previewFolder.getChildFile ("MainPage" + suffix + "WithControls.png"), png) && ok;
    }

    return ok ? 0 : 1;
}
