/*
 * Paints one-pixel bevel edges and two-pixel etched frames by filling thin rectangles, which
 * leaves the painter's pen and brush out of it.
 */
#include "platform/controls/qt/BevelPainter.h"

#include <QPainter>

void PaintBevelEdge(QPainter& painter, const QRect& rect, TBevelCut cut) {
    if (cut == TBevelCut::bvNone || rect.width() < 1 || rect.height() < 1) {
        return;
    }
    const QColor& topLeft = cut == TBevelCut::bvRaised ? BevelHighlight : BevelShadow;
    const QColor& bottomRight = cut == TBevelCut::bvRaised ? BevelShadow : BevelHighlight;
    const int left = rect.left();
    const int top = rect.top();
    // The last column inside the rectangle: with left 10 and width 5 it is 14.
    const int right = rect.left() + rect.width() - 1;
    const int bottom = rect.top() + rect.height() - 1;
    painter.fillRect(QRect(left, top, rect.width(), 1), topLeft);
    painter.fillRect(QRect(left, top, 1, rect.height()), topLeft);
    painter.fillRect(QRect(left, bottom, rect.width(), 1), bottomRight);
    // Starts a pixel down, so the top right corner keeps the top's colour, while the bottom line
    // has already taken the bottom left one.
    painter.fillRect(QRect(right, top + 1, 1, rect.height() - 1), bottomRight);
}

namespace {

void PaintOutline(QPainter& painter, const QRect& r, const QColor& color) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.top() + r.height() - 1, r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    painter.fillRect(QRect(r.left() + r.width() - 1, r.top(), 1, r.height()), color);
}

} // namespace

void PaintEtchedFrame(QPainter& painter, const QRect& rect, TBevelCut cut) {
    if (cut == TBevelCut::bvNone || rect.width() < 2 || rect.height() < 2) {
        return;
    }
    const bool lowered = cut == TBevelCut::bvLowered;
    const QColor& first = lowered ? BevelShadow : BevelHighlight;
    const QColor& second = lowered ? BevelHighlight : BevelShadow;
    // The order matters where the outlines cross: the first colour must end up on top. In a 10 by
    // 10 rectangle at the origin this one spans 1 to 9 and the next 0 to 8.
    PaintOutline(painter, rect.adjusted(1, 1, 0, 0), second);
    PaintOutline(painter, rect.adjusted(0, 0, -1, -1), first);
}
