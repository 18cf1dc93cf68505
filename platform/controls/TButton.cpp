#include "TButton.h"

#include "EventDispatch.h"
#include "QtConvert.h"

#include <QPushButton>

TButton::TButton(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QPushButton(ParentWidget(parent))) {
    auto* button = WidgetAs<QPushButton>();
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        if (OnClick) {
            RunHandler([this] { OnClick(*this); });
        }
    });
}

void TButton::SetCaption(const std::string& caption) {
    WidgetAs<QPushButton>()->setText(ToQString(caption));
}
