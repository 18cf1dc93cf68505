#include "platform/controls/AccessibleLabel.h"

#include "platform/controls/TControl.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/qt/ControlWidget.h"
#include "platform/controls/qt/LabelLink.h"

#include <QLabel>
#include <QWidget>

void SetAccessibleLabel(TControl& control, const TLabel& label) {
    QWidget* labelled = control.Widget();
    auto* labelWidget = label.WidgetAs<QLabel>();
    // A control that takes the focus becomes the label's buddy, which the
    // toolkit's own interfaces report both ways. Others keep a link that
    // LabelledAccessible reports.
    if (labelled->focusPolicy() != Qt::NoFocus) {
        labelWidget->setBuddy(labelled);
        return;
    }
    delete LabelLink::Of(*labelled);
    new LabelLink(*labelled, *labelWidget); // owned by labelled
}
