#pragma once

#include "platform/controls/AccessibleActions.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
class TControl;

// The actions SetAccessibleActions gave a widget. Rides on the widget as a
// child object, so it goes with it, and a queued action of a widget that has
// gone never runs.
class ActionList final : public QObject {
    Q_OBJECT

public:
    ActionList(QWidget& widget, TControl& sender, std::vector<AccessibleAction> actions);

    // The list on widget, or null.
    static ActionList* Of(const QWidget& widget);

    QStringList Names() const;
    // The key named for the action, or none.
    QStringList KeyBindings(const QString& name) const;
    // Queues the named action; false when the widget has no such action.
    bool Invoke(const QString& name);

private:
    const AccessibleAction* Find(const QString& name) const;
    void Run(const QString& name);

    TControl* sender_;
    std::vector<AccessibleAction> actions_;
};
