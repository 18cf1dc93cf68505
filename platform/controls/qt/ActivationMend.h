#pragma once

class QVersionNumber;

// Whether the running toolkit can lose the window activation when one of our
// modal windows closes on a key press. Qt 6.4 ignores a change of the focused
// window while a popup is open, taking it for a late one. With any
// accessibility client listening, its bridge holds each key press back and
// posts it again once the registry has seen it; a Return that accepts the
// file dialog from its name completer then hands the window system's focus
// to our main window while the completer is still up. The application is
// left with no active window and no focus widget: the screen reader hears
// neither the window come back nor the focus, and finds nothing focused,
// though the window manager shows the window active. Qt 6.8 keeps the
// activation after the same keys; the versions between are taken to behave
// as 6.8 does, since the mend's QApplication::setActiveWindow is deprecated
// from 6.5 on.
bool ActivationCanBeLost(const QVersionNumber& qt);

// Called once a modal dialog or message box of ours has closed: where the
// toolkit can lose the activation, and has, the window the window system
// focused becomes the active one again, with its focus widget, once the last
// popup has gone. Elsewhere it does nothing.
void MendActivationAfterModal();
