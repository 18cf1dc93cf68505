/*
 * Presents the panels a status bar paints as accessible children, numbered after the bar's real
 * child widgets. Panel interfaces are made on demand, and panels_ keeps their registry ids in such
 * an order that an id's position is its panel's index. Ids stay there when the bar loses panels
 * and serve again if it regains them.
 */
#include "platform/controls/qt/StatusBarAccessible.h"

#include "platform/controls/qt/StatusBarWidget.h"
#include "platform/controls/qt/StatusPanelAccessible.h"

StatusBarAccessible::StatusBarAccessible(StatusBarWidget* bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar) {}

StatusBarAccessible::~StatusBarAccessible() {
    // The registry owns the interfaces, so they are deleted through their ids.
    for (const QAccessible::Id id : panels_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

StatusBarWidget* StatusBarAccessible::Bar() const {
    return static_cast<StatusBarWidget*>(widget());
}

// A screen reader may still hold the interface of a bar that has gone.
int StatusBarAccessible::PanelCount() const {
    return isValid() ? Bar()->PanelCount() : 0;
}

int StatusBarAccessible::childCount() const {
    return QAccessibleWidget::childCount() + PanelCount();
}

QAccessibleInterface* StatusBarAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    // With 2 child widgets and 3 panels, index 1 is a widget and index 4 is panel 2.
    if (index < widgets) {
        return QAccessibleWidget::child(index);
    }
    return Panel(index - widgets);
}

QAccessibleInterface* StatusBarAccessible::Panel(int panel) const {
    if (panel < 0 || panel >= PanelCount()) {
        return nullptr;
    }
    // Asking for panel 2 first also makes 0 and 1, which keeps position and index equal.
    while (panels_.size() <= static_cast<std::size_t>(panel)) {
        // The registry owns the new interface from here on.
        auto* iface = new StatusPanelAccessible(Bar(), static_cast<int>(panels_.size()));
        panels_.push_back(QAccessible::registerAccessibleInterface(iface));
    }
    return QAccessible::accessibleInterface(panels_[static_cast<std::size_t>(panel)]);
}

int StatusBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (const auto* panel = dynamic_cast<const StatusPanelAccessible*>(child)) {
        // The panel must watch this very bar and still exist; one left over from a longer row gets
        // -1.
        if (panel->Bar() == widget() && panel->Index() < PanelCount()) {
            return QAccessibleWidget::childCount() + panel->Index();
        }
        return -1;
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* StatusBarAccessible::childAt(int x, int y) const {
    if (QAccessibleInterface* found = QAccessibleWidget::childAt(x, y)) {
        return found;
    }
    if (!isValid()) {
        return nullptr;
    }
    // The point comes in screen coordinates, while PanelRect answers in the bar's own.
    const QPoint at = Bar()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < PanelCount(); ++i) {
        if (Bar()->PanelRect(i).contains(at)) {
            return child(QAccessibleWidget::childCount() + i);
        }
    }
    return nullptr;
}
