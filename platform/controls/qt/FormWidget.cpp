#include "platform/controls/qt/FormWidget.h"

namespace {

// Title, system menu, minimise and close; no maximise.
constexpr Qt::WindowFlags FixedWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

} // namespace

FormWidget::FormWidget(QWidget* parent)
    : ControlWidget(parent, FixedWindowFlags) {
    setFocusPolicy(Qt::NoFocus);
}
