#include "TBevel.h"

#include "BevelPainter.h"

#include <QPainter>
#include <QWidget>

class TBevelWidget final : public QWidget {
public:
    explicit TBevelWidget(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    const TBevel* bevel = nullptr;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (bevel == nullptr) {
            return;
        }
        QPainter painter(this);
        PaintEtchedFrame(painter, rect(), bevel->style_ == TBevel::TStyle::bsLowered);
    }
};

TBevel::TBevel(TComponent* owner, TWinControl* parent)
    : TGraphicControl(owner, parent,
                      new TBevelWidget(parent != nullptr ? parent->Widget() : nullptr)) {
    static_cast<TBevelWidget*>(Widget())->bevel = this;
}

void TBevel::SetShape(TShape shape) {
    shape_ = shape;
    Widget()->update();
}

void TBevel::SetStyle(TStyle style) {
    style_ = style;
    Widget()->update();
}
