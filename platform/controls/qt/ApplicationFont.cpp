#include "platform/controls/qt/ApplicationFont.h"

#include <QApplication>
#include <QToolTip>

void SetFontForFontlessText(const QFont& font) {
    // The class-name fonts outlive the application object, like the
    // toolkit's table that holds them.
    static const bool defaultsKept = [] {
        QToolTip::setFont(QToolTip::font());
        QApplication::setFont(QApplication::font(), "QWidget");
        return true;
    }();
    static_cast<void>(defaultsKept);
    // The toolkit's own overload, which leaves the class-name fonts alone.
    QGuiApplication::setFont(font);
}
