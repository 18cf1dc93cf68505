/*
 * Passes the Qt button's clicks to OnClick by way of RunHandler, and the caption to its text.
 */
#include "TButton.h"

#include "platform/controls/qt/ButtonWidget.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/controls/qt/QtConvert.h"

TButton::TButton(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, CreateWidget<ButtonWidget>(parent)) {
    auto* button = WidgetAs<ButtonWidget>();
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        // Tested at each click, so a handler may be assigned or replaced after construction.
        if (OnClick) {
            RunHandler([this] { OnClick(*this); });
        }
    });
}

void TButton::SetCaption(const std::string& caption) {
    WidgetAs<ButtonWidget>()->setText(ToQString(caption));
}
