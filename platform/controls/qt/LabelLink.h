#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// The label SetAccessibleLabel tied to a widget that takes no focus (such a
// widget can be no label's buddy). Rides on the labelled widget as a child
// object, so it goes with it; the label may go first.
class LabelLink final : public QObject {
    Q_OBJECT

public:
    LabelLink(QWidget& labelled, QWidget& label);

    // The link on widget, or null.
    static LabelLink* Of(const QWidget& widget);

    // Null once the label has gone.
    QWidget* Label() const { return label_.data(); }

private:
    QPointer<QWidget> label_;
};
