#pragma once

#include "platform/controls/qt/ControlWidget.h"

// A plain container's widget: it paints nothing of its own.
class ContainerWidget final : public ControlWidget<QWidget, TWinControl> {
    Q_OBJECT

public:
    using ControlWidget::ControlWidget;
};
