#include "TBevel.h"

#include "BevelPainter.h"
#include "ControlWidget.h"

#include <QPainter>

class TBevelWidget final : public TControlWidget<QWidget, const TBevel> {
public:
    explicit TBevelWidget(QWidget* parent)
        : TControlWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const TBevel* bevel = Linked();
        if (bevel == nullptr) {
            return;
        }
        QPainter painter(this);
        PaintEtchedFrame(painter, rect(), bevel->style_);
    }
};

TBevel::TBevel(TComponent* owner, TWinControl* parent)
    : TGraphicControl(owner, parent, new TBevelWidget(ParentWidget(parent))) {
    WidgetAs<TBevelWidget>()->Link(*this);
}

void TBevel::SetStyle(TBevelCut style) {
    style_ = style;
    Widget()->update();
}
