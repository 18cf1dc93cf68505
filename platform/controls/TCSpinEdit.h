#pragma once

#include "TControl.h"

#include <optional>

class SpinBoxWidget;

// An integer field with spin buttons. The buttons and the Up and Down keys
// step by Increment, clamped to MinValue..MaxValue; the user may type any
// text, and a number outside the range is replaced by the nearer bound when
// the focus leaves.
class TCSpinEdit : public TWinControl {
public:
    TCSpinEdit(TComponent* owner, TWinControl* parent);

    void SetMinValue(int value);
    int MinValue() const { return min_; }
    void SetMaxValue(int value);
    int MaxValue() const { return max_; }
    void SetIncrement(int value) { increment_ = value; }
    int Increment() const { return increment_; }

    // The integer the text spells. A text that is no integer reads as
    // MinValue, and the text is reset to it.
    int Value();
    // Shows the value clamped to the range.
    void SetValue(int value);

protected:
    void ApplyColor() override;

private:
    friend class SpinBoxWidget;
    // The integer the text spells, if it is one.
    std::optional<int> TextValue() const;
    void Step(int steps);
    void FocusLeft();
    int Clamp(long long value) const;

    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
};
