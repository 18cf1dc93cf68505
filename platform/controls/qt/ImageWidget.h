#pragma once

#include "platform/controls/TImage.h"
#include "platform/controls/qt/ControlWidget.h"
#include "platform/controls/qt/DevicePixelPicture.h"

#include <QImage>
#include <QPoint>

class QPainter;
class TBitmap;

// Paints an image's picture and hands its mouse presses and the files
// dropped on it to it.
class ImageWidget final : public ControlWidget<QWidget, TImage> {
    Q_OBJECT

public:
    explicit ImageWidget(QWidget* parent);

    // Paints the bitmap with its top-left corner at the logical point `at`,
    // nearest-neighbour at the widget's device pixel ratio.
    void PaintPicture(QPainter& painter, QPoint at, const TBitmap& bitmap);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether the image takes the drag's files at the event's position; the
    // event is accepted as a copy, or ignored, accordingly.
    bool AnswerDrag(QDropEvent& event, const DraggedFiles& files);

    // The bitmap's pixels, already in the screen format, seen as an image
    // without a copy; wrapped anew only when the bitmap's storage changes, so
    // painting a frame allocates nothing.
    const QImage& View(const TBitmap& bitmap);

    QImage view_;
    DevicePixelPicture scaled_;
    DraggedFiles dragged_; // the files of the drag over the image, if any
};
