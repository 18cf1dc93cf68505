#pragma once

// For the .cpp files of this folder and their tests.

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of the given outer size goes on a screen whose free area
// is `area`: centred when it fits, else at the area's top-left corner, so
// that its title bar and left edge stay on the screen even when a large
// scale factor makes the window bigger than the screen.
QPoint PlacementOnScreen(const QRect& area, const QSize& window);

// Whether the toolkit runs on a Wayland compositor, which alone places the
// windows.
bool OnWayland();
