#pragma once

#include <QAccessibleWidget>

// The toolkit's plain widget interface, with the label the toolkit cannot
// see: the one tied to the widget by SetAccessibleLabel (a widget that takes
// no focus can be no label's buddy). The toolkit adds the caption of the
// group box the widget lies in.
class LabelledAccessible : public QAccessibleWidget {
public:
    LabelledAccessible(QWidget* widget, QAccessible::Role role);

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QString text(QAccessible::Text t) const override;
};
