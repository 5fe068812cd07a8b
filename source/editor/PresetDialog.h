#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The editor's one message box, shown without a modal loop (plug-in hosts handle those badly):
// a yes/no question whose answer continues a command, or a notice.
//
// JUCE deletes the window when the user dismisses it. Destroying this object closes a window that
// is still open and drops its answer, so a host closing the editor during a question cannot reach
// a destroyed editor.
class PresetDialog
{
public:
    PresetDialog() = default;
    ~PresetDialog();

    // Opens a question; onAnswer receives true for yesText. A dialog still open is closed first
    // and its answer dropped.
    void ask (const juce::String& title, const juce::String& message,
              const juce::String& yesText, const juce::String& noText,
              juce::Component* associatedComponent, std::function<void (bool)> onAnswer);

    // Opens a notice with an "OK" button.
    void tell (const juce::String& title, const juce::String& message, juce::Component* associatedComponent);

    // Closes the question as if one of its buttons had been clicked and runs its answer.
    void answer (bool yes);

    // Closes whatever is open without running an answer.
    void close();

    bool isOpen() const noexcept        { return window != nullptr; }
    bool isAsking() const noexcept      { return isOpen() && pendingAnswer != nullptr; }
    juce::String getTitle() const       { return isOpen() ? shownTitle : juce::String(); }
    juce::String getMessage() const     { return isOpen() ? shownMessage : juce::String(); }

private:
    void open (const juce::String& title, const juce::String& message, juce::Component* associatedComponent,
               const juce::StringArray& buttons, std::function<void (bool)> onAnswer);

    juce::Component::SafePointer<juce::AlertWindow> window;
    std::function<void (bool)> pendingAnswer;
    juce::String shownTitle, shownMessage;

    JUCE_DECLARE_NON_COPYABLE (PresetDialog)
};
