#include "platform/controls/qt/LabelledAccessible.h"

#include "platform/controls/qt/LabelLink.h"

#include <QWidget>

LabelledAccessible::LabelledAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
LabelledAccessible::relations(QAccessible::Relation match) const {
    // A screen reader may still hold the interface of a widget that has gone.
    if (!isValid()) {
        return {};
    }
    auto found = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Label) == 0) {
        return found;
    }
    // No interface once the label has gone.
    if (const LabelLink* link = LabelLink::Of(*widget())) {
        if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(link->Label())) {
            found.append({label, QAccessible::Label});
        }
    }
    return found;
}

QString LabelledAccessible::text(QAccessible::Text t) const {
    // The toolkit names a widget in a group box by the box's caption, which
    // already labels it: a screen reader would read the caption twice.
    if (t == QAccessible::Name && isValid()) {
        return widget()->accessibleName();
    }
    return QAccessibleWidget::text(t);
}
