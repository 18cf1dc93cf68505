#include "platform/controls/qt/NotificationWidget.h"

NotificationWidget::NotificationWidget(QWidget* window)
    : QWidget(window) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

void NotificationWidget::Announce(const QString& message) {
    setAccessibleName(message);
    // Shown again, so that a screen reader hears it again.
    hide();
    show();
}
