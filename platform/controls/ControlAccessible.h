#pragma once

#include "FieldTextAccessible.h"

#include <QAccessibleWidget>
#include <vector>

class AccessibleContent;
class AccessibleRange;

// The interface of our own widgets. It asks the widget what it is on every
// call, not once: the toolkit may ask for a widget's interface while the
// widget is still being built, and keeps the answer. A widget that is none
// of ours reads exactly as the toolkit's plain widget interface.
class ControlAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ControlAccessible(QWidget* widget);
    ~ControlAccessible() override;
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    AccessibleContent* Content() const;
    AccessibleRange* Range() const;
    int PartCount() const;

    // The painted parts' interfaces, made when first asked for; the
    // toolkit's registry holds them, this interface deletes them.
    mutable std::vector<QAccessible::Id> parts_;
    FieldTextAccessible fieldText_;
};

// Makes ControlAccessible the interface of every widget whose class has no
// interface of its own in the toolkit, that is, of our own widgets.
QAccessibleInterface* ControlAccessibleFactory(const QString& className, QObject* object);
