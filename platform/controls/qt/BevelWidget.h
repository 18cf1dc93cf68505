#pragma once

#include "platform/controls/TBevel.h"
#include "platform/controls/qt/ControlWidget.h"

// Paints a bevel's frame; the mouse goes through to what lies behind.
class BevelWidget final : public ControlWidget<QWidget, TBevel> {
    Q_OBJECT

public:
    explicit BevelWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
