#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

class QLineEdit;

// The text of a field that edits a number in a line edit of its own (the
// interval field), offered by the field itself, which is what holds the
// keyboard focus; the toolkit gives that line edit no interface. A number is
// one word on one line: every boundary but a character's spans it all.
class FieldTextAccessible final : public QAccessibleTextInterface {
public:
    explicit FieldTextAccessible(QWidget* field);

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QLineEdit* Edit() const;

    QPointer<QWidget> field_;
};
