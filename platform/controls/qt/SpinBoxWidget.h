#pragma once

#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/qt/ControlWidget.h"

#include <QAbstractSpinBox>
#include <QString>

// The interval field's widget: text goes into the edit unchecked, stepping
// and focus loss are handed back to the control. Its properties are what
// the toolkit's own spin-box interface reads for a screen reader.
class SpinBoxWidget final : public ControlWidget<QAbstractSpinBox, TCSpinEdit> {
    Q_OBJECT
    Q_PROPERTY(int value READ CurrentValue WRITE SetCurrentValue NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ MinimumValue)
    Q_PROPERTY(int maximum READ MaximumValue)
    // The name the toolkit's interface reads the step by.
    Q_PROPERTY(int stepSize READ StepSize)

public:
    explicit SpinBoxWidget(QWidget* parent);

    // What the text reads as now, as Value reads it but without resetting a
    // text that is no number.
    int CurrentValue() const;
    // As the control's SetValue: clamped into the range.
    void SetCurrentValue(int value);
    int MinimumValue() const;
    int MaximumValue() const;
    int StepSize() const;

    QString Text() const;
    void SetText(const QString& text);

    void stepBy(int steps) override;
    // Any text may be typed; the range is enforced when the focus leaves.
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void valueChanged(int value);

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
};
