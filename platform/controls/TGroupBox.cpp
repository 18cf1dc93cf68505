/*
 * Wraps a GroupBoxWidget made under the parent's widget and passes the caption to it as its title.
 */
#include "TGroupBox.h"

#include "platform/controls/qt/GroupBoxWidget.h"
#include "platform/controls/qt/QtConvert.h"

TGroupBox::TGroupBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, CreateWidget<GroupBoxWidget>(parent)) {}

void TGroupBox::SetCaption(const std::string& caption) {
    WidgetAs<GroupBoxWidget>()->setTitle(ToQString(caption));
}
