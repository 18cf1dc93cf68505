#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

// A part of a widget painted with a text of its own (a status bar panel):
// static text named by that text, a child of the widget's interface.
class PartAccessible final : public QAccessibleInterface {
public:
    PartAccessible(QWidget* owner, int index);

    QWidget* Owner() const { return owner_.data(); }
    int Index() const { return index_; }

    bool isValid() const override;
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
    QPointer<QWidget> owner_;
    int index_;
};
