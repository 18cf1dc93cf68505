#pragma once

#include "platform/controls/TImage.h"
#include "platform/controls/qt/ControlWidget.h"

#include <QImage>

class TBitmap;

// Paints an image's picture and hands its mouse presses to it.
class ImageWidget final : public ControlWidget<QWidget, TImage> {
    Q_OBJECT

public:
    using ControlWidget::ControlWidget;

    // The bitmap's pixels, already in the screen format, seen as an image
    // without a copy; wrapped anew only when the bitmap's storage changes, so
    // painting a frame allocates nothing.
    const QImage& View(const TBitmap& bitmap);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage view_;
};
