/*
 * Describes a painted panel to the toolkit's accessibility layer by its bar and index.
 */
#pragma once

#include <QAccessible>
#include <QPointer>

class StatusBarWidget;

// One panel of a status bar: static text named by the panel's text.
class StatusPanelAccessible final : public QAccessibleInterface {
public:
    StatusPanelAccessible(StatusBarWidget* bar, int index);

    const StatusBarWidget* Bar() const;
    int Index() const { return index_; }

    bool isValid() const override;
    // No QObject stands behind a panel, so the toolkit cannot look the interface up by object;
    // StatusBarAccessible registers it and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

private:
    // Becomes null by itself when the widget is destroyed, which isValid relies on.
    QPointer<StatusBarWidget> bar_;
    // A position, not an identity: the same interface shows whatever panel now stands there.
    int index_;
};
