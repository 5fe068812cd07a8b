#pragma once

#include <dlfcn.h>

// Menus and message boxes are desktop windows. Under a bare Xvfb without a window manager some
// atoms JUCE names are missing, and Xlib's default error handler ends the process on the first
// request that uses one. A plug-in leaves X error handling to its host, and a test process has
// no host, so the tests that open such windows install a handler that ignores the error, as hosts do.
inline void tolerateXErrorsLikeAHost()
{
    // The library JUCE loads for its windows. It stays loaded, so that the handler, which Xlib
    // keeps for the whole process, is still there when JUCE opens its display.
    static void* const xlib = dlopen ("libX11.so.6", RTLD_LAZY);

    if (xlib != nullptr)
    {
        using ErrorHandler = int (*) (void*, void*);
        using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

        if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (xlib, "XSetErrorHandler")))
            setErrorHandler ([] (void*, void*) { return 0; });
    }
}
