#include "TPanel.h"

#include "BevelPainter.h"
#include "ControlWidget.h"

#include <QPainter>

class TPanelWidget final : public TControlWidget<QWidget, const TPanel> {
public:
    explicit TPanelWidget(QWidget* parent)
        : TControlWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const TPanel* panel = Linked();
        if (panel == nullptr) {
            return;
        }
        QPainter painter(this);
        const QRect outer = rect();
        PaintBevelEdge(painter, outer, panel->outer_);
        const int inset = panel->outer_ == TBevelCut::bvNone ? 0 : 1;
        PaintBevelEdge(painter, outer.adjusted(inset, inset, -inset, -inset), panel->inner_);
    }
};

TPanel::TPanel(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new TPanelWidget(ParentWidget(parent))) {
    WidgetAs<TPanelWidget>()->Link(*this);
}

void TPanel::SetBevelInner(TBevelCut cut) {
    inner_ = cut;
    Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    outer_ = cut;
    Widget()->update();
}
