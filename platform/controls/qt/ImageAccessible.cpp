/*
 * Merges the actions of the widget's ActionList with those of the base class, for a screen reader.
 * The overrides look the list up again through Actions() on every call, and a name it does not
 * hold goes to LabelledAccessible.
 */
#include "platform/controls/qt/ImageAccessible.h"

#include "platform/controls/qt/ActionList.h"

#include <QWidget>

ImageAccessible::ImageAccessible(QWidget* widget)
    : LabelledAccessible(widget, QAccessible::Graphic) {}

ActionList* ImageAccessible::Actions() const {
    return isValid() ? ActionList::Of(*widget()) : nullptr;
}

QStringList ImageAccessible::actionNames() const {
    if (!isValid()) {
        return {};
    }
    // The base class's names come first and stay on offer when the widget has no list.
    QStringList names = LabelledAccessible::actionNames();
    if (ActionList* actions = Actions()) {
        names << actions->Names();
    }
    return names;
}

QString ImageAccessible::localizedActionName(const QString& name) const {
    ActionList* actions = Actions();
    return actions != nullptr && actions->Names().contains(name)
               ? name
               : LabelledAccessible::localizedActionName(name);
}

QStringList ImageAccessible::keyBindingsForAction(const QString& name) const {
    ActionList* actions = Actions();
    return actions != nullptr && actions->Names().contains(name)
               ? actions->KeyBindings(name)
               : LabelledAccessible::keyBindingsForAction(name);
}

void ImageAccessible::doAction(const QString& name) {
    ActionList* actions = Actions();
    // Invoke's result decides who acts, so the base class runs only when the list has not taken
    // the name.
    if (actions == nullptr || !actions->Invoke(name)) {
        LabelledAccessible::doAction(name);
    }
}
