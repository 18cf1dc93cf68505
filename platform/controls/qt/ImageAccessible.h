#pragma once

#include "platform/controls/qt/LabelledAccessible.h"

class ActionList;

// An image as a screen reader sees it: a graphic with its label, and the
// actions SetAccessibleActions gave it, under their own names (the bridge
// reports an action's plain name, so it is the one read out).
class ImageAccessible final : public LabelledAccessible {
public:
    explicit ImageAccessible(QWidget* widget);

    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    QStringList keyBindingsForAction(const QString& name) const override;
    void doAction(const QString& name) override;

private:
    // Null once the widget has gone: a screen reader may still hold the
    // interface.
    ActionList* Actions() const;
};
