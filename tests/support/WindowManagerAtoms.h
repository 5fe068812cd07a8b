#pragma once

#include <juce_core/juce_core.h>

// JUCE sets WM_PROTOCOLS on every window it creates and reads WM_STATE from it, using the atoms
// that XInternAtom (..., True) found; only window managers and toolkits intern those. Under a bare
// X server (Xvfb in the tests) they are None, the server answers BadAtom, and Xlib's default error
// handler ends the process; JUCE installs its own handler only in JUCEApplication programs. So a
// test program interns the window manager's atoms before JUCE connects, on a connection held open
// for the whole run because the server forgets its atoms when its last client leaves. XInitThreads
// comes first, as in any host whose plug-ins may drive X from their own threads. libX11 is loaded
// the way JUCE loads it, so nothing links it.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        if (! library.open ("libX11.so.6"))
            return;

        auto initThreads = (int (*)()) library.getFunction ("XInitThreads");
        auto openDisplay = (void* (*) (const char*)) library.getFunction ("XOpenDisplay");
        auto internAtom = (unsigned long (*) (void*, const char*, int)) library.getFunction ("XInternAtom");
        closeDisplay = (int (*) (void*)) library.getFunction ("XCloseDisplay");

        if (initThreads == nullptr || openDisplay == nullptr || internAtom == nullptr || closeDisplay == nullptr)
            return;

        initThreads();
        display = openDisplay (nullptr);

        if (display != nullptr)
            for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE" })
                internAtom (display, name, 0);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            closeDisplay (display);
    }

private:
    juce::DynamicLibrary library;
    int (*closeDisplay) (void*) = nullptr;
    void* display = nullptr;
};
