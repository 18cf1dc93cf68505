#pragma once

#include "platform/controls/TCheckBox.h"
#include "platform/controls/qt/ControlWidget.h"

#include <QCheckBox>

// A check box's widget; the toolkit's own check box interface serves it. Its
// keys reach the box's OnKeyDown first.
class CheckBoxWidget final : public ControlWidget<QCheckBox, TCheckBox> {
    Q_OBJECT

public:
    using ControlWidget::ControlWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
