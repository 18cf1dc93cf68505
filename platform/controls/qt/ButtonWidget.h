#pragma once

#include "platform/controls/TButton.h"
#include "platform/controls/qt/ControlWidget.h"

#include <QPushButton>

// A push button's widget; the toolkit's own button interface serves it.
class ButtonWidget final : public ControlWidget<QPushButton, TButton> {
    Q_OBJECT

public:
    using ControlWidget::ControlWidget;
};
