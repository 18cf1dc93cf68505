/*
 * Works out a window's position by arithmetic alone and recognises Wayland by the platform's name.
 */
#include "platform/controls/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QLatin1String>

QPoint PlacementOnScreen(const QRect& area, const QSize& window) {
    if (window.width() > area.width() || window.height() > area.height()) {
        return area.topLeft();
    }
    // A 600-wide window in a 1000-wide area starting at 100 goes to 300.
    return {area.x() + (area.width() - window.width()) / 2,
            area.y() + (area.height() - window.height()) / 2};
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
