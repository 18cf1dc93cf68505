/*
 * Holds a widget's named actions in a child object and runs them by name. Invoke only checks the
 * name and queues Run, which looks the action up again when the event loop gets to it, so the
 * caller never waits for a handler. Where two actions share a name, the first one answers for
 * both.
 */
#include "platform/controls/qt/ActionList.h"

#include "platform/controls/TImage.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/controls/qt/QtConvert.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <utility>

ActionList::ActionList(QWidget& widget, TControl& sender, std::vector<AccessibleAction> actions)
    : QObject(&widget)
    , sender_(&sender)
    , actions_(std::move(actions)) {}

ActionList* ActionList::Of(const QWidget& widget) {
    return widget.findChild<ActionList*>(QString(), Qt::FindDirectChildrenOnly);
}

QStringList ActionList::Names() const {
    QStringList names;
    for (const AccessibleAction& action : actions_) {
        names << ToQString(action.Name);
    }
    return names;
}

QStringList ActionList::KeyBindings(const QString& name) const {
    const AccessibleAction* action = Find(name);
    if (action == nullptr || action->KeyBinding.empty()) {
        return {};
    }
    return {ToQString(action->KeyBinding)};
}

bool ActionList::Invoke(const QString& name) {
    if (Find(name) == nullptr) {
        return false;
    }
    // The name is captured by copy, as the caller's string may be gone by the time Run starts.
    QMetaObject::invokeMethod(
        this, [this, name] { Run(name); }, Qt::QueuedConnection);
    return true;
}

const AccessibleAction* ActionList::Find(const QString& name) const {
    for (const AccessibleAction& action : actions_) {
        if (ToQString(action.Name) == name) {
            return &action;
        }
    }
    return nullptr;
}

void ActionList::Run(const QString& name) {
    // A click cannot reach a window under a modal dialog; nor can an action.
    const QWidget* modal = QApplication::activeModalWidget();
    // The constructor takes a QWidget as parent, so the cast holds as long as the list is never
    // moved to another parent.
    const auto* widget = static_cast<const QWidget*>(parent());
    if (modal != nullptr && modal != widget->window()) {
        return;
    }
    const AccessibleAction* action = Find(name);
    if (action != nullptr && action->OnExecute) {
        // A copy: the handler may replace the list, and this with it.
        const TNotifyEvent handler = action->OnExecute;
        // Taken out beforehand for the same reason: the lambda must not reach sender_ through a
        // list that the handler has deleted.
        TControl& sender = *sender_;
        RunHandler([&] { handler(sender); });
    }
}

void SetAccessibleActions(TImage& image, std::vector<AccessibleAction> actions) {
    QWidget* widget = image.Widget();
    // The old list goes first, and its queued calls with it, so that Of has a single list to find.
    delete ActionList::Of(*widget);
    new ActionList(*widget, image, std::move(actions)); // owned by widget
}
