/*
 * Passes a spin box's steps, focus loss and accessible properties on to the linked control, and
 * reports each change of the text as a change of value. The control may be absent: numbers then
 * read as 0, and steps and writes do nothing.
 */
#include "platform/controls/qt/SpinBoxWidget.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QLineEdit>

SpinBoxWidget::SpinBoxWidget(QWidget* parent)
    : ControlWidget(parent) {
    // A screen reader speaks the new value as the user spins or types.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        const int value = CurrentValue();
        emit valueChanged(value);
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, value);
            QAccessible::updateAccessibility(&event);
        }
    });
}

int SpinBoxWidget::CurrentValue() const {
    const TCSpinEdit* field = Linked();
    if (field == nullptr) {
        return 0;
    }
    // A text that yields no number counts as the minimum: with a minimum of 5 it reports 5, and
    // the edit keeps what was typed.
    return field->TextValue().value_or(field->MinValue());
}

void SpinBoxWidget::SetCurrentValue(int value) {
    if (TCSpinEdit* field = Linked()) {
        field->SetValue(value);
    }
}

int SpinBoxWidget::MinimumValue() const {
    return Linked() != nullptr ? Linked()->MinValue() : 0;
}

int SpinBoxWidget::MaximumValue() const {
    return Linked() != nullptr ? Linked()->MaxValue() : 0;
}

int SpinBoxWidget::StepSize() const {
    return Linked() != nullptr ? Linked()->Increment() : 0;
}

QString SpinBoxWidget::Text() const {
    return lineEdit()->text();
}

void SpinBoxWidget::SetText(const QString& text) {
    lineEdit()->setText(text);
}

void SpinBoxWidget::stepBy(int steps) {
    if (TCSpinEdit* field = Linked()) {
        field->Step(steps);
    }
}

QValidator::State SpinBoxWidget::validate(QString& /*input*/, int& /*pos*/) const {
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled SpinBoxWidget::stepEnabled() const {
    // Both arrows stay enabled at the ends of the range too; stepBy passes the count on, and Step
    // decides what happens at a limit.
    return StepUpEnabled | StepDownEnabled;
}

void SpinBoxWidget::focusOutEvent(QFocusEvent* event) {
    // The base class finishes its own focus handling before the control reacts.
    QAbstractSpinBox::focusOutEvent(event);
    if (TCSpinEdit* field = Linked()) {
        field->FocusLeft();
    }
}
