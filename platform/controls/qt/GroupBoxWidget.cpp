#include "platform/controls/qt/GroupBoxWidget.h"

#include "platform/controls/qt/BevelPainter.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Where the caption starts, from the box's left edge.
constexpr int CaptionLeft = 8;

} // namespace

GroupBoxWidget::GroupBoxWidget(QWidget* parent)
    : ControlWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void GroupBoxWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The frame runs through the middle of the caption's line.
    const int frameTop = metrics.height() / 2;
    PaintEtchedFrame(painter, QRect(0, frameTop, width(), height() - frameTop),
                     TBevelCut::bvLowered);
    const QString caption = title();
    if (caption.isEmpty()) {
        return;
    }
    const QRect captionRect(CaptionLeft, 0, metrics.horizontalAdvance(caption), metrics.height());
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}
