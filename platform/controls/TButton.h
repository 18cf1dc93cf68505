#pragma once

#include "TControl.h"
#include "TEvents.h"

#include <string>

// A push button. Pressing it takes the keyboard focus first, so a field the
// focus leaves has settled its value before OnClick runs.
class TButton : public TWinControl {
public:
    TButton(TComponent* owner, TWinControl* parent);

    void SetCaption(const std::string& caption);

    TNotifyEvent OnClick;
};
