/*
 * Describes one painted part of a widget by asking the widget afresh through AccessibleContent. A
 * reader may hold this interface after the widget or the part has gone, so text, rect and state
 * check isValid first.
 */
#include "PartAccessible.h"

#include "AccessibleContent.h"

namespace {

const AccessibleContent* ContentOf(const QWidget* widget) {
    return dynamic_cast<const AccessibleContent*>(widget);
}

} // namespace

PartAccessible::PartAccessible(QWidget* owner, int index)
    : owner_(owner)
    , index_(index) {}

bool PartAccessible::isValid() const {
    const AccessibleContent* content = ContentOf(owner_.data());
    // The count can drop later: index 2 becomes invalid once only 2 parts are painted.
    return content != nullptr && index_ < content->PartCount();
}

QWindow* PartAccessible::window() const {
    const QAccessibleInterface* up = parent();
    return up != nullptr ? up->window() : nullptr;
}

QAccessibleInterface* PartAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(owner_.data());
}

QString PartAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    return ContentOf(owner_.data())->PartText(index_);
}

QRect PartAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect area = ContentOf(owner_.data())->PartRect(index_);
    // Only the corner is mapped to the screen; the size stays the same.
    return {owner_->mapToGlobal(area.topLeft()), area.size()};
}

QAccessible::State PartAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    // Comes before the visibility test, which would otherwise use a null owner_.
    if (!isValid()) {
        state.invalid = true;
    } else if (!owner_->isVisible()) {
        state.invisible = true;
    }
    return state;
}
