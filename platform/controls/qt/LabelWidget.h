#pragma once

#include "platform/controls/TLabel.h"
#include "platform/controls/qt/ControlWidget.h"

#include <QLabel>

// A label's widget; the toolkit's own label interface serves it, and reads
// it as the label of its buddy.
class LabelWidget final : public ControlWidget<QLabel, TLabel> {
    Q_OBJECT

public:
    using ControlWidget::ControlWidget;
};
