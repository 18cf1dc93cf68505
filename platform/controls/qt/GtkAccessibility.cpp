#include "platform/controls/qt/GtkAccessibility.h"

#include <QByteArray>
#include <QtGlobal>

void KeepGtkAccessibilityBridgeOut() {
    // GTK's bridge stays out of a process started with NO_AT_BRIDGE=1. The
    // program starts no other process that could miss the bridge.
    qputenv("NO_AT_BRIDGE", QByteArray("1"));
}
