#pragma once

#include "TControl.h"
#include "TEvents.h"

#include <string>

class CheckBoxWidget;

// A check box with a caption; the user toggles it, the program reads it.
class TCheckBox : public TWinControl {
public:
    TCheckBox(TComponent* owner, TWinControl* parent);

    bool Checked() const;
    void SetChecked(bool checked);

    void SetCaption(const std::string& caption);

    // Fired for each key pressed while the box has the focus, before the box
    // acts on it (Space toggles it); the sender is this box.
    TKeyEvent OnKeyDown;

private:
    friend class CheckBoxWidget;
    // The key left after OnKeyDown: 0 when its handler took it.
    TKeyCode KeyPressed(TKeyCode key, TShiftState shift);
};
