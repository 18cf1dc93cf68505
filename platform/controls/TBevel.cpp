/*
 * Stores the edge style; each SetStyle call schedules a repaint to show it.
 */
#include "TBevel.h"

#include "platform/controls/qt/BevelWidget.h"

TBevel::TBevel(TComponent* owner, TWinControl* parent)
    : TGraphicControl(owner, parent, CreateWidget<BevelWidget>(parent)) {}

void TBevel::SetStyle(TBevelCut style) {
    style_ = style;
    Widget()->update();
}
