/*
 * Keeps the two bevel settings and schedules a repaint of its PanelWidget whenever either one is
 * set.
 */
#include "TPanel.h"

#include "platform/controls/qt/PanelWidget.h"

TPanel::TPanel(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, CreateWidget<PanelWidget>(parent)) {}

void TPanel::SetBevelInner(TBevelCut cut) {
    inner_ = cut;
    Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    outer_ = cut;
    Widget()->update();
}
