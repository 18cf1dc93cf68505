#include "TCheckBox.h"

#include "QtConvert.h"

#include <QCheckBox>

namespace {

QCheckBox* Box(QWidget* widget) {
    return static_cast<QCheckBox*>(widget);
}

} // namespace

TCheckBox::TCheckBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QCheckBox(parent != nullptr ? parent->Widget() : nullptr)) {}

bool TCheckBox::Checked() const {
    return Box(Widget())->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
    Box(Widget())->setChecked(checked);
}

void TCheckBox::SetCaption(const std::string& caption) {
    Box(Widget())->setText(ToQString(caption));
}
