#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "WindowManagerAtoms.h"

// JUCE's message manager must exist for parameter trees, timers and components; menus and
// message boxes are desktop windows, which need the window manager's atoms under a bare Xvfb.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const WindowManagerAtoms windowManagerAtoms;
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
