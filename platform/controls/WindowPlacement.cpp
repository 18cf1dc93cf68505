/*
 * Centres a window in an area, or uses the area's top-left corner if either dimension is too big.
 */
#include "WindowPlacement.h"

QPoint PlacementOnScreen(const QRect& area, const QSize& window) {
    if (window.width() > area.width() || window.height() > area.height()) {
        return area.topLeft();
    }
    // An 800 by 600 window in a 1920 by 1080 area at the origin lands at (560, 240).
    return {area.x() + (area.width() - window.width()) / 2,
            area.y() + (area.height() - window.height()) / 2};
}
