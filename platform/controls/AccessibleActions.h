#pragma once

#include "TEvents.h"

#include <string>
#include <vector>

class TImage;

// Something a screen reader offers to do with a control, beside what the
// mouse does with it.
struct AccessibleAction {
    // What the screen reader reads out and lists; the action's identity.
    std::string Name;
    // The key that does the same from the keyboard, by its key name
    // ("Return"), or empty.
    std::string KeyBinding;
    // Run with the image as the sender.
    TNotifyEvent OnExecute;
};

// Gives image the actions a screen reader lists, in this order, replacing
// any it had. An invoked action runs on the next pass of the event loop,
// after the reader's call has returned, so a dialog it opens keeps no reader
// waiting; while a modal dialog blocks the image's window, as it blocks the
// mouse, an action does nothing.
void SetAccessibleActions(TImage& image, std::vector<AccessibleAction> actions);
