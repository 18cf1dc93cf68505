#pragma once

#include <string>

class TControl;

// Has a screen reader say message at once, without moving the focus: for a
// change that the user sees but did not make where the focus is, such as the
// animation starting or stopping by itself. Nothing on screen changes.
// source is the control the message is about, in a shown window.
void AnnounceToScreenReader(TControl& source, const std::string& message);
