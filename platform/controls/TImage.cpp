#include "TImage.h"

#include "platform/controls/qt/EventDispatch.h"
#include "platform/controls/qt/ImageWidget.h"

#include <QPainter>
#include <QRect>
#include <QScopedValueRollback>

TImage::TImage(TComponent* owner, TWinControl* parent)
    : TGraphicControl(owner, parent, CreateWidget<ImageWidget>(parent)) {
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

void TImage::Paint(ImageWidget& widget) {
    if (picture_.Empty()) {
        return;
    }
    const TBitmap& bitmap = picture_.Bitmap();
    if (bitmap.Empty()) {
        return;
    }
    QPainter painter(&widget);
    widget.PaintPicture(painter, PictureRect().topLeft(), bitmap);
}

void TImage::MousePressed(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        RunHandler([&] { OnMouseDown(*this, button, shift, x, y); });
    }
}

bool TImage::DragOver(const DraggedFiles& files, int x, int y) {
    if (!OnDragDrop) {
        return false;
    }
    if (!OnDragOver) {
        return true;
    }
    bool accepted = false; // a handler that fails refuses
    RunHandler([&] {
        bool accept = true;
        OnDragOver(*this, files, x, y, accept);
        accepted = accept;
    });
    return accepted;
}

void TImage::Dropped(const DraggedFiles& files, int x, int y) {
    if (OnDragDrop) {
        RunHandler([&] { OnDragDrop(*this, files, x, y); });
    }
}
