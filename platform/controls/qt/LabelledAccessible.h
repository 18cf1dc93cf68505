#pragma once

#include <QAccessibleWidget>

// The toolkit's plain widget interface, with the labels the toolkit cannot
// see: the label tied to the widget by SetAccessibleLabel (a widget that
// takes no focus can be no label's buddy), and the caption of the group box
// it lies in.
class LabelledAccessible : public QAccessibleWidget {
public:
    LabelledAccessible(QWidget* widget, QAccessible::Role role);

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
};
