/*
 * Paints the linked bevel's etched frame over the widget's whole rectangle, in the bevel's own
 * style; without a linked bevel it paints nothing.
 */
#include "platform/controls/qt/BevelWidget.h"

#include "platform/controls/qt/BevelPainter.h"

#include <QPainter>

BevelWidget::BevelWidget(QWidget* parent)
    : ControlWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelWidget::paintEvent(QPaintEvent* /*event*/) {
    const TBevel* bevel = Linked();
    if (bevel == nullptr) {
        return;
    }
    QPainter painter(this);
    PaintEtchedFrame(painter, rect(), bevel->style_);
}
