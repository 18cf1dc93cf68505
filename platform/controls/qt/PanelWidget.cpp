/*
 * Draws a panel's two bevels, one inside the other, from its current settings.
 */
#include "platform/controls/qt/PanelWidget.h"

#include "platform/controls/qt/BevelPainter.h"

#include <QPainter>

PanelWidget::PanelWidget(QWidget* parent)
    : ControlWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PanelWidget::paintEvent(QPaintEvent* /*event*/) {
    const TPanel* panel = Linked();
    if (panel == nullptr) {
        return;
    }
    QPainter painter(this);
    const QRect outer = rect();
    PaintBevelEdge(painter, outer, panel->outer_);
    // The inner edge moves in one pixel only past an outer one: 100 by 50 becomes 98 by 48.
    const int inset = panel->outer_ == TBevelCut::bvNone ? 0 : 1;
    PaintBevelEdge(painter, outer.adjusted(inset, inset, -inset, -inset), panel->inner_);
}
