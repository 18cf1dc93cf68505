#pragma once

#include <QAccessibleWidget>
#include <vector>

class StatusBarWidget;

// A status bar for a screen reader: its panels are static texts, children
// of the bar, which the toolkit cannot know of since the bar paints them.
class StatusBarAccessible final : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(StatusBarWidget* bar);
    ~StatusBarAccessible() override;
    StatusBarAccessible(const StatusBarAccessible&) = delete;
    StatusBarAccessible& operator=(const StatusBarAccessible&) = delete;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Panel index's interface, or null past the last panel.
    QAccessibleInterface* Panel(int index) const;

private:
    StatusBarWidget* Bar() const;
    int PanelCount() const;

    // The panels' interfaces, made when first asked for; the toolkit's
    // registry holds them, this interface deletes them.
    mutable std::vector<QAccessible::Id> panels_;
};
