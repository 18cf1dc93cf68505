#include "platform/controls/qt/ActivationMend.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QObject>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

bool ActivationCanBeLost(const QVersionNumber& qt) {
    return qt < QVersionNumber(6, 5);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)

namespace {

QWidget* TopLevelOf(const QWindow* window) {
    if (window == nullptr) {
        return nullptr;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            return widget;
        }
    }
    return nullptr;
}

void Mend();

// Waits for the popup to close: the toolkit takes it off its popups before
// the popup hears that it is hidden.
class AfterPopup final : public QObject {
public:
    explicit AfterPopup(QWidget& popup)
        : QObject(&popup) {
        popup.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &Mend);
            deleteLater();
        }
        return false;
    }
};

void Mend() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (popup->findChild<AfterPopup*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
            new AfterPopup(*popup); // owned by the popup
        }
        return;
    }
    if (QApplication::activeWindow() != nullptr) {
        return; // the toolkit followed the focus itself
    }
    QWidget* focused = TopLevelOf(QGuiApplication::focusWindow());
    if (focused != nullptr && focused->isVisible()) {
        QApplication::setActiveWindow(focused);
    }
}

} // namespace

void MendActivationAfterModal() {
    if (ActivationCanBeLost(QLibraryInfo::version())) {
        // The completer may close only after the dialog's loop has ended.
        QTimer::singleShot(0, qApp, &Mend);
    }
}

#else

void MendActivationAfterModal() {}

#endif
