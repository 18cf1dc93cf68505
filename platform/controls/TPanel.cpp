#include "TPanel.h"

#include "BevelPainter.h"

#include <QPainter>
#include <QWidget>

class TPanelWidget final : public QWidget {
public:
    explicit TPanelWidget(QWidget* parent)
        : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
    }

    const TPanel* panel = nullptr;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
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
    : TWinControl(owner, parent, new TPanelWidget(parent != nullptr ? parent->Widget() : nullptr)) {
    static_cast<TPanelWidget*>(Widget())->panel = this;
}

void TPanel::SetBevelInner(TBevelCut cut) {
    inner_ = cut;
    Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    outer_ = cut;
    Widget()->update();
}
