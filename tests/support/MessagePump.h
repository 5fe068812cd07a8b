#pragma once

#include <juce_events/juce_events.h>

namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

// Delivers every message already posted to the message thread (asynchronous updates, callbacks of
// menus and dialogs). The tests run no message loop of their own, and runDispatchLoopUntil exists
// only where modal loops are enabled; this is one step of JUCE's own Linux loop.
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true)) {}
}
