#include "platform/controls/qt/ImageWidget.h"

#include "platform/controls/qt/DragFiles.h"
#include "platform/controls/qt/KeyConvert.h"

#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <utility>

namespace {

// The modifier keys and the mouse buttons held.
TShiftState ShiftOf(const QMouseEvent& event) {
    TShiftState shift = ShiftOf(event.modifiers());
    const Qt::MouseButtons held = event.buttons();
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

ImageWidget::ImageWidget(QWidget* parent)
    : ControlWidget(parent) {
    setAcceptDrops(true);
}

const QImage& ImageWidget::View(const TBitmap& bitmap) {
    const auto* pixels = reinterpret_cast<const uchar*>(bitmap.Data());
    const auto stride = static_cast<qsizetype>(bitmap.BytesPerLine());
    if (view_.constBits() != pixels || view_.width() != bitmap.Width() ||
        view_.height() != bitmap.Height() || view_.bytesPerLine() != stride) {
        view_ = QImage(pixels, bitmap.Width(), bitmap.Height(), stride, QImage::Format_RGB32);
    }
    return view_;
}

void ImageWidget::PaintPicture(QPainter& painter, QPoint at, const TBitmap& bitmap) {
    scaled_.Draw(painter, at, View(bitmap), rect());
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

bool ImageWidget::AnswerDrag(QDropEvent& event, const DraggedFiles& files) {
    const QPoint at = event.position().toPoint();
    TImage* image = Linked();
    // Only a copy: a source told the files were moved may delete them.
    const bool taken = image != nullptr && !files.empty() &&
                       event.possibleActions().testFlag(Qt::CopyAction) &&
                       image->DragOver(files, at.x(), at.y());
    if (taken) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.ignore();
    }
    return taken;
}

// The list is read once as the drag enters, not on every move: on X11 each
// read is a round trip to the drag source.
void ImageWidget::dragEnterEvent(QDragEnterEvent* event) {
    dragged_ = DragFilesOf(*event->mimeData());
    AnswerDrag(*event, dragged_);
}

void ImageWidget::dragMoveEvent(QDragMoveEvent* event) {
    AnswerDrag(*event, dragged_);
}

void ImageWidget::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    dragged_.clear();
}

void ImageWidget::dropEvent(QDropEvent* event) {
    dragged_.clear();
    DraggedFiles files = DragFilesOf(*event->mimeData());
    if (!AnswerDrag(*event, files)) {
        return;
    }
    // The drag source waits for this event to return, and the handler may
    // show message boxes: it runs once the drop is over.
    const QPoint at = event->position().toPoint();
    QMetaObject::invokeMethod(
        this,
        [this, files = std::move(files), at] {
            if (TImage* image = Linked()) {
                image->Dropped(files, at.x(), at.y());
            }
        },
        Qt::QueuedConnection);
}
