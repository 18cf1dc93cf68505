#pragma once

#include "platform/controls/TPanel.h"
#include "platform/controls/qt/ControlWidget.h"

// Paints a panel's outer and inner edges.
class PanelWidget final : public ControlWidget<QWidget, TPanel> {
    Q_OBJECT

public:
    explicit PanelWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
