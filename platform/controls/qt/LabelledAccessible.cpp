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
    if (QWidget* label = AccessibleLabelOf(*widget())) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label)) {
            found.append({iface, QAccessible::Label});
        }
    }
    // What lies in a group box is labelled by its caption, as in the
    // toolkit's own group boxes.
    if (QAccessibleInterface* group = QAccessible::queryAccessibleInterface(parentObject());
        group != nullptr && group->role() == QAccessible::Grouping &&
        !group->text(QAccessible::Name).isEmpty()) {
        found.append({group, QAccessible::Label});
    }
    return found;
}
