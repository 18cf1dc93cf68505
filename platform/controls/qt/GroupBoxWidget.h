#pragma once

#include "platform/controls/TGroupBox.h"
#include "platform/controls/qt/ControlWidget.h"

// Paints a group box's etched frame with its caption set into the top edge.
// A screen reader reads it as a group named by its caption.
class GroupBoxWidget final : public ControlWidget<QWidget, TGroupBox> {
    Q_OBJECT

public:
    explicit GroupBoxWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
