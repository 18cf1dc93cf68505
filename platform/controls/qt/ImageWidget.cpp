#include "platform/controls/qt/ImageWidget.h"

#include <QMouseEvent>

namespace {

TShiftState ShiftOf(const QMouseEvent& event) {
    TShiftState shift = 0;
    const Qt::KeyboardModifiers mods = event.modifiers();
    const Qt::MouseButtons held = event.buttons();
    if (mods & Qt::ShiftModifier) {
        shift |= ssShift;
    }
    if (mods & Qt::AltModifier) {
        shift |= ssAlt;
    }
    if (mods & Qt::ControlModifier) {
        shift |= ssCtrl;
    }
    if (held & Qt::LeftButton) {
        shift |= ssLeft;
    }
    if (held & Qt::RightButton) {
        shift |= ssRight;
    }
    if (held & Qt::MiddleButton) {
        shift |= ssMiddle;
    }
    return shift;
}

} // namespace

const QImage& ImageWidget::View(const TBitmap& bitmap) {
    const auto* pixels = reinterpret_cast<const uchar*>(bitmap.Data());
    const auto stride = static_cast<qsizetype>(bitmap.BytesPerLine());
    if (view_.constBits() != pixels || view_.width() != bitmap.Width() ||
        view_.height() != bitmap.Height() || view_.bytesPerLine() != stride) {
        view_ = QImage(pixels, bitmap.Width(), bitmap.Height(), stride, QImage::Format_RGB32);
    }
    return view_;
}

void ImageWidget::paintEvent(QPaintEvent* /*event*/) {
    if (TImage* image = Linked()) {
        image->Paint(*this);
    }
}

void ImageWidget::resizeEvent(QResizeEvent* /*event*/) {
    if (TImage* image = Linked()) {
        image->UpdateOpacity();
    }
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    TMouseButton button = TMouseButton::mbLeft;
    switch (event->button()) {
    case Qt::LeftButton:
        button = TMouseButton::mbLeft;
        break;
    case Qt::RightButton:
        button = TMouseButton::mbRight;
        break;
    case Qt::MiddleButton:
        button = TMouseButton::mbMiddle;
        break;
    default:
        return; // extra buttons have no event of their own
    }
    const QPoint at = event->position().toPoint();
    if (TImage* image = Linked()) {
        image->MousePressed(button, ShiftOf(*event), at.x(), at.y());
    }
}
