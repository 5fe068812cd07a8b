/*
 * Runs one asynchronous alert window at a time. ask and tell both go through open, which replaces
 * the previous window and stores the callback; a button, Escape or a direct call then ends in
 * answer, which closes the window and runs the callback.
 */
#include "PresetDialog.h"

PresetDialog::~PresetDialog()
{
    close();
}

void PresetDialog::ask (const juce::String& title, const juce::String& message,
                        const juce::String& yesText, const juce::String& noText,
                        juce::Component* associatedComponent, std::function<void (bool)> onAnswer)
{
    open (title, message, associatedComponent, { yesText, noText }, std::move (onAnswer));
}

void PresetDialog::tell (const juce::String& title, const juce::String& message, juce::Component* associatedComponent)
{
    // The null callback is what marks a notice: it selects the warning icon and leaves answer with
    // nothing to run.
    open (title, message, associatedComponent, { "OK" }, nullptr);
}

void PresetDialog::open (const juce::String& title, const juce::String& message, juce::Component* associatedComponent,
                         const juce::StringArray& buttons, std::function<void (bool)> onAnswer)
{
    close();

    // The icon depends on onAnswer, so it has to be chosen before the callback is moved away
    // below.
    auto* alert = new juce::AlertWindow (title, message,
                                         onAnswer != nullptr ? juce::MessageBoxIconType::QuestionIcon
                                                             : juce::MessageBoxIconType::WarningIcon,
                                         associatedComponent);

    // Return value 1 is the first button; Escape and closing the window give 0.
    for (int i = 0; i < buttons.size(); ++i)
        alert->addButton (buttons[i], i == 0 ? 1 : 0,
                          i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress (juce::KeyPress::escapeKey));

    window = alert;
    shownTitle = title;
    shownMessage = message;
    pendingAnswer = std::move (onAnswer);

    // The window is alive only while this object is (close() deletes it), so a callback that
    // still finds its window may use this object.
    alert->enterModalState (true,
                            juce::ModalCallbackFunction::create (
                                [this, thisWindow = juce::Component::SafePointer<juce::AlertWindow> (alert)] (int result)
                                {
                                    // A result from a window that was deleted or has since been
                                    // replaced is dropped, so it cannot answer a newer question.
                                    if (thisWindow != nullptr && thisWindow == window)
                                        answer (result == 1);
                                }),
                            true);
}

void PresetDialog::answer (bool yes)
{
    // Taken out first because close() clears pendingAnswer. The callback runs last, from a local,
    // so it may open another dialog without losing its own state.
    auto onAnswer = std::move (pendingAnswer);
    pendingAnswer = nullptr;
    close();

    if (onAnswer != nullptr)
        onAnswer (yes);
}

void PresetDialog::close()
{
    pendingAnswer = nullptr;
    // Does nothing if the window has already gone, so repeated calls are harmless.
    window.deleteAndZero();
}
