/*
 * Leaves the checked state and caption to the Qt widget, and offers a key to OnKeyDown through
 * KeyPressed.
 */
#include "TCheckBox.h"

#include "platform/controls/qt/CheckBoxWidget.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/controls/qt/QtConvert.h"

TCheckBox::TCheckBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, CreateWidget<CheckBoxWidget>(parent)) {}

bool TCheckBox::Checked() const {
    return WidgetAs<CheckBoxWidget>()->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
    WidgetAs<CheckBoxWidget>()->setChecked(checked);
}

void TCheckBox::SetCaption(const std::string& caption) {
    WidgetAs<CheckBoxWidget>()->setText(ToQString(caption));
}

TKeyCode TCheckBox::KeyPressed(TKeyCode key, TShiftState shift) {
    if (OnKeyDown) {
        // The handler gets the local key by reference, so a 0 it writes is what KeyPressed
        // returns.
        RunHandler([&] { OnKeyDown(*this, key, shift); });
    }
    return key;
}
