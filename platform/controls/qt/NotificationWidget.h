#pragma once

#include <QWidget>

// An announcement where the toolkit has none (Qt before 6.8): a screen reader
// speaks a notification as it is shown. The widget has no size, so nothing
// shows on screen, and it takes neither the focus nor the mouse. It stays
// shown with the last message, which a screen reader can read again.
class NotificationWidget final : public QWidget {
    Q_OBJECT

public:
    explicit NotificationWidget(QWidget* window);

    void Announce(const QString& message);
};
