#pragma once

#include "TControl.h"

#include <string>

// A check box with a caption; the user toggles it, the program reads it.
class TCheckBox : public TWinControl {
public:
    TCheckBox(TComponent* owner, TWinControl* parent);

    bool Checked() const;
    void SetChecked(bool checked);

    void SetCaption(const std::string& caption);
};
