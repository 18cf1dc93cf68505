/*
 * Has the screen reader speak a message on a control's behalf. Built with Qt 6.8 or later, it
 * sends the toolkit's announcement event; otherwise a NotificationWidget carries the message, made
 * on first use and shared by the whole window.
 */
#include "platform/controls/Announcement.h"

#include "platform/controls/TControl.h"
#include "platform/controls/qt/NotificationWidget.h"
#include "platform/controls/qt/QtConvert.h"

#include <QAccessible>
#include <QWidget>

void AnnounceToScreenReader(TControl& source, const std::string& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(source.Widget(), ToQString(message));
    QAccessible::updateAccessibility(&announcement);
#else
    QWidget* window = source.Widget()->window();
    auto* notification =
        window->findChild<NotificationWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (notification == nullptr) {
        notification = new NotificationWidget(window); // owned by the window
    }
    notification->Announce(ToQString(message));
#endif
}
