#include "TCheckBox.h"

#include "QtConvert.h"

#include <QCheckBox>

TCheckBox::TCheckBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QCheckBox(ParentWidget(parent))) {}

bool TCheckBox::Checked() const {
    return WidgetAs<QCheckBox>()->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
    WidgetAs<QCheckBox>()->setChecked(checked);
}

void TCheckBox::SetCaption(const std::string& caption) {
    WidgetAs<QCheckBox>()->setText(ToQString(caption));
}
