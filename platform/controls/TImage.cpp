#include "TImage.h"

#include "AccessibleContent.h"
#include "ControlWidget.h"
#include "EventDispatch.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QWidget>

class TImageWidget final : public TControlWidget<QWidget, TImage>, public AccessibleContent {
public:
    explicit TImageWidget(QWidget* parent)
        : TControlWidget(parent) {}

    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }

    // The bitmap's pixels, already in the screen format, seen as an image
    // without a copy; wrapped anew only when the bitmap's storage changes, so
    // painting a frame allocates nothing.
    const QImage& View(const TBitmap& bitmap) {
        const auto* pixels = reinterpret_cast<const uchar*>(bitmap.Data());
        const auto stride = static_cast<qsizetype>(bitmap.BytesPerLine());
        if (view_.constBits() != pixels || view_.width() != bitmap.Width() ||
            view_.height() != bitmap.Height() || view_.bytesPerLine() != stride) {
            view_ = QImage(pixels, bitmap.Width(), bitmap.Height(), stride, QImage::Format_RGB32);
        }
        return view_;
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (TImage* image = Linked()) {
            image->Paint(*this);
        }
    }

    void resizeEvent(QResizeEvent* /*event*/) override {
        if (TImage* image = Linked()) {
            image->UpdateOpacity();
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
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
        TShiftState shift = 0;
        const Qt::KeyboardModifiers mods = event->modifiers();
        const Qt::MouseButtons held = event->buttons();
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
        const QPoint at = event->position().toPoint();
        if (TImage* image = Linked()) {
            image->MousePressed(button, shift, at.x(), at.y());
        }
    }

private:
    QImage view_;
};

TImage::TImage(TComponent* owner, TWinControl* parent)
    : TGraphicControl(owner, parent, new TImageWidget(ParentWidget(parent))) {
    WidgetAs<TImageWidget>()->Link(*this);
    // Painted at once rather than on a later pass of the event loop: a
    // frame of the animation is then one pass, and only this control's
    // rectangle reaches the screen.
    picture_.OnChange = [this] {
        if (HasWidget()) {
            UpdateOpacity();
            if (deferPaint_) {
                Widget()->update();
            } else {
                Widget()->repaint();
            }
        }
    };
}

TCanvas& TImage::Canvas() {
    if (picture_.Empty()) {
        // The blank bitmap is made to be drawn on at once; painting it now
        // would flash white on the screen before that drawing shows.
        const QScopedValueRollback<bool> deferred(deferPaint_, true);
        picture_.Assign(TBitmap(Width(), Height()));
    }
    return picture_.Bitmap().Canvas();
}

void TImage::SetCenter(bool center) {
    if (center_ != center) {
        center_ = center;
        UpdateOpacity();
        Widget()->update();
    }
}

QRect TImage::PictureRect() {
    if (picture_.Empty()) {
        return {};
    }
    const TBitmap& bitmap = picture_.Bitmap();
    const QWidget* w = Widget();
    int x = 0;
    int y = 0;
    if (center_) {
        x = (w->width() - bitmap.Width()) / 2;
        y = (w->height() - bitmap.Height()) / 2;
    }
    return {x, y, bitmap.Width(), bitmap.Height()};
}

// A picture that covers the whole control hides the parent: the toolkit then
// skips painting what lies behind it on every frame.
void TImage::UpdateOpacity() {
    QWidget* w = Widget();
    w->setAttribute(Qt::WA_OpaquePaintEvent, PictureRect().contains(w->rect()));
}

void TImage::Paint(TImageWidget& widget) {
    if (picture_.Empty()) {
        return;
    }
    const TBitmap& bitmap = picture_.Bitmap();
    if (bitmap.Empty()) {
        return;
    }
    QPainter painter(&widget);
    painter.drawImage(PictureRect().topLeft(), widget.View(bitmap));
}

void TImage::MousePressed(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        RunHandler([&] { OnMouseDown(*this, button, shift, x, y); });
    }
}
