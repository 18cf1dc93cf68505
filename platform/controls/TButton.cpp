#include "TButton.h"

#include "EventDispatch.h"
#include "QtConvert.h"

#include <QPushButton>

TButton::TButton(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QPushButton(parent != nullptr ? parent->Widget() : nullptr)) {
    auto* button = static_cast<QPushButton*>(Widget());
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        if (OnClick) {
            RunHandler([this] { OnClick(*this); });
        }
    });
}

void TButton::SetCaption(const std::string& caption) {
    static_cast<QPushButton*>(Widget())->setText(ToQString(caption));
}
