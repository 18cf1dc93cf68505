/*
 * Registers a factory with Qt that gives the painted widgets their accessible interfaces. Qt calls
 * it with a class name and an object, and the name alone decides which interface is made.
 */
#include "platform/controls/qt/AccessibleFactory.h"

#include "platform/controls/qt/FormWidget.h"
#include "platform/controls/qt/ImageAccessible.h"
#include "platform/controls/qt/ImageWidget.h"
#include "platform/controls/qt/NotificationWidget.h"
#include "platform/controls/qt/StatusBarAccessible.h"
#include "platform/controls/qt/StatusBarWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The name comes from the meta-object, so W needs its own Q_OBJECT; without it the inherited name
// of its base class would be compared.
template <class W> bool Is(const QString& className) {
    return className == QLatin1String(W::staticMetaObject.className());
}

// Answers only for our own painted widgets, by their class names; the
// toolkit owns the interfaces its factories make.
QAccessibleInterface* PaintedWidgetFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (Is<FormWidget>(className)) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (Is<ImageWidget>(className)) {
        return new ImageAccessible(widget);
    }
    if (Is<NotificationWidget>(className)) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (Is<StatusBarWidget>(className)) {
        return new StatusBarAccessible(static_cast<StatusBarWidget*>(widget));
    }
    // Null leaves the class to the other factories.
    return nullptr;
}

} // namespace

void InstallAccessibleFactory() {
    // The static's initialiser runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(PaintedWidgetFactory);
        return true;
    }();
    static_cast<void>(installed);
}
