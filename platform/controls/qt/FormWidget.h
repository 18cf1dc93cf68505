#pragma once

#include "platform/controls/TForm.h"
#include "platform/controls/qt/ControlWidget.h"

// A form's window: fixed in size, minimised and closed by the user, never
// maximised.
class FormWidget final : public ControlWidget<QWidget, TForm> {
    Q_OBJECT

public:
    explicit FormWidget(QWidget* parent);
};
