#pragma once

#include "platform/controls/TGroupBox.h"
#include "platform/controls/qt/ControlWidget.h"

#include <QGroupBox>

// The toolkit's group box, titled by the control's caption, painted as an
// etched frame with the caption set into the top edge. A screen reader reads
// it as the toolkit's group box: a group named by its caption that labels
// what lies in it.
class GroupBoxWidget final : public ControlWidget<QGroupBox, TGroupBox> {
    Q_OBJECT

public:
    explicit GroupBoxWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
