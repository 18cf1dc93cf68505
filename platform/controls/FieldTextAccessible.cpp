/*
 * Serves a number field's text to a screen reader by finding the line edit inside the field on
 * each call and forwarding to it. With no line edit, queries give empty text and zero counts, and
 * changes do nothing. The methods that return text go through Span, which clips the range asked
 * for and reports the one it used. Ranges are half-open and count QString's UTF-16 units.
 */
#include "FieldTextAccessible.h"

#include <QLineEdit>
#include <algorithm>

namespace {

void SetRange(int* startOffset, int* endOffset, int start, int end) {
    *startOffset = start;
    *endOffset = end;
}

// The text at [start, end) of text, clipped to it, with the clipped range.
QString Span(const QString& text, int start, int end, int* startOffset, int* endOffset) {
    const int length = static_cast<int>(text.size());
    start = std::clamp(start, 0, length);
    // Clamped against the start already clipped, so the range cannot turn backwards. In "250", [2,
    // 9) becomes [2, 3) and gives "0", while [-1, 0) becomes [0, 0) and gives nothing.
    end = std::clamp(end, start, length);
    SetRange(startOffset, endOffset, start, end);
    return text.mid(start, end - start);
}

} // namespace

FieldTextAccessible::FieldTextAccessible(QWidget* field)
    : field_(field) {}

QLineEdit* FieldTextAccessible::Edit() const {
    // The QPointer turns null when the field is destroyed, and its line edit goes with it, so the
    // result is looked up afresh and not kept between calls.
    return field_ != nullptr ? field_->findChild<QLineEdit*>() : nullptr;
}

void FieldTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const QLineEdit* edit = Edit();
    // A line edit has at most one selection, so only index 0 can exist. Without a selection,
    // selectionStart() would be -1, hence the test before it is used.
    if (edit == nullptr || selectionIndex != 0 || !edit->hasSelectedText()) {
        SetRange(startOffset, endOffset, 0, 0);
        return;
    }
    SetRange(startOffset, endOffset, edit->selectionStart(),
             edit->selectionStart() + edit->selectionLength());
}

int FieldTextAccessible::selectionCount() const {
    const QLineEdit* edit = Edit();
    return edit != nullptr && edit->hasSelectedText() ? 1 : 0;
}

void FieldTextAccessible::addSelection(int startOffset, int endOffset) {
    // With room for only one selection, adding one replaces the one there.
    setSelection(0, startOffset, endOffset);
}

void FieldTextAccessible::removeSelection(int selectionIndex) {
    if (QLineEdit* edit = Edit(); edit != nullptr && selectionIndex == 0) {
        edit->deselect();
    }
}

void FieldTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (QLineEdit* edit = Edit(); edit != nullptr && selectionIndex == 0) {
        // The line edit takes a start and a length, not an end: offsets 1 to 3 become start 1,
        // length 2.
        edit->setSelection(startOffset, endOffset - startOffset);
    }
}

int FieldTextAccessible::cursorPosition() const {
    const QLineEdit* edit = Edit();
    return edit != nullptr ? edit->cursorPosition() : 0;
}

void FieldTextAccessible::setCursorPosition(int position) {
    if (QLineEdit* edit = Edit()) {
        edit->setCursorPosition(position);
    }
}

QString FieldTextAccessible::text(int startOffset, int endOffset) const {
    const QLineEdit* edit = Edit();
    // This call reports no range back, so the clipped one goes into locals that are then dropped.
    int start = 0;
    int end = 0;
    return edit != nullptr ? Span(edit->text(), startOffset, endOffset, &start, &end) : QString();
}

QString FieldTextAccessible::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    const QLineEdit* edit = Edit();
    // For larger boundaries the whole text is one unit, so nothing comes before it and the range
    // is empty at 0.
    if (edit == nullptr || boundaryType != QAccessible::CharBoundary) {
        SetRange(startOffset, endOffset, 0, 0);
        return {};
    }
    return Span(edit->text(), offset - 1, offset, startOffset, endOffset);
}

QString FieldTextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const QLineEdit* edit = Edit();
    if (edit == nullptr || boundaryType != QAccessible::CharBoundary) {
        // The mirror of textBeforeOffset: nothing follows the single unit, so the empty range sits
        // at the end of the text.
        const int length = characterCount();
        SetRange(startOffset, endOffset, length, length);
        return {};
    }
    // The character at offset itself is skipped: in "250", offset 0 gives "5", and offset 2 clips
    // to [3, 3) and gives nothing.
    return Span(edit->text(), offset + 1, offset + 2, startOffset, endOffset);
}

QString FieldTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    const QLineEdit* edit = Edit();
    if (edit == nullptr) {
        SetRange(startOffset, endOffset, 0, 0);
        return {};
    }
    if (boundaryType == QAccessible::CharBoundary) {
        // An offset at the end of the text, where the cursor may stand, gives an empty string and
        // an empty range.
        return Span(edit->text(), offset, offset + 1, startOffset, endOffset);
    }
    return Span(edit->text(), 0, characterCount(), startOffset, endOffset);
}

int FieldTextAccessible::characterCount() const {
    const QLineEdit* edit = Edit();
    return edit != nullptr ? static_cast<int>(edit->text().size()) : 0;
}

// Where each character lies is the line edit's to know; it does not say.
QRect FieldTextAccessible::characterRect(int /*offset*/) const {
    return {};
}

int FieldTextAccessible::offsetAtPoint(const QPoint& /*point*/) const {
    return -1;
}

void FieldTextAccessible::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

QString FieldTextAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    // The text is one run without attributes, so the range covers it all whatever the offset.
    SetRange(startOffset, endOffset, 0, characterCount());
    return {};
}
