/*
 * Answers a screen reader's questions about one panel by asking the bar anew each time, so nothing
 * here can go stale. The interface may outlive its panel or the whole bar; text and area are then
 * empty and the state says invalid.
 */
#include "platform/controls/qt/StatusPanelAccessible.h"

#include "platform/controls/qt/StatusBarWidget.h"

StatusPanelAccessible::StatusPanelAccessible(StatusBarWidget* bar, int index)
    : bar_(bar)
    , index_(index) {}

const StatusBarWidget* StatusPanelAccessible::Bar() const {
    return bar_.data();
}

bool StatusPanelAccessible::isValid() const {
    // The null test must come first, as the count needs a living bar. After a cut from 5 panels to
    // 3, indexes 3 and 4 are invalid.
    return !bar_.isNull() && index_ < bar_->PanelCount();
}

QWindow* StatusPanelAccessible::window() const {
    const QAccessibleInterface* up = parent();
    return up != nullptr ? up->window() : nullptr;
}

QAccessibleInterface* StatusPanelAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(bar_.data());
}

QString StatusPanelAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    return bar_->PanelText(index_);
}

QRect StatusPanelAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect area = bar_->PanelRect(index_);
    return {bar_->mapToGlobal(area.topLeft()), area.size()};
}

QAccessible::State StatusPanelAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    if (!isValid()) {
        state.invalid = true;
    } else if (!bar_->isVisible()) {
        state.invisible = true;
    }
    return state;
}
