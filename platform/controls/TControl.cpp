#include "TControl.h"

#include "QtConvert.h"

#include <QPointer>
#include <QWidget>

struct TControl::WidgetRef {
    QPointer<QWidget> widget;
};

TControl::TControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TComponent(owner)
    , widget_(std::make_unique<WidgetRef>(WidgetRef{widget}))
    , parent_(parent) {
    widget->setAttribute(Qt::WA_Hover, false);
    if (parent_ != nullptr) {
        widget->show(); // a child shows with its parent
    }
}

TControl::~TControl() {
    delete widget_->widget.data(); // null when the parent widget took it already
}

QWidget* TControl::Widget() const {
    return widget_->widget.data();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Widget()->setGeometry(left, top, width, height);
}

int TControl::Left() const {
    return Widget()->x();
}
int TControl::Top() const {
    return Widget()->y();
}
int TControl::Width() const {
    return Widget()->width();
}
int TControl::Height() const {
    return Widget()->height();
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    Widget()->setVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
    Widget()->setEnabled(enabled);
}

bool TControl::Enabled() const {
    return Widget()->isEnabled();
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    UpdateToolTip();
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    UpdateToolTip();
}

void TControl::UpdateToolTip() {
    Widget()->setToolTip(showHint_ ? ToQString(hint_) : QString());
}

void TControl::SetCursor(TCursor cursor) {
    switch (cursor) {
    case TCursor::crDefault:
        Widget()->unsetCursor();
        break;
    case TCursor::crHandPoint:
        Widget()->setCursor(Qt::PointingHandCursor);
        break;
    case TCursor::crDrag:
        Widget()->setCursor(Qt::DragMoveCursor);
        break;
    }
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    ApplyFont();
}

void TControl::ApplyFont() {
    QWidget* w = Widget();
    w->setFont(ToQFont(font_));
    QPalette palette = w->palette();
    const QColor text = ToQColor(font_.Color, palette);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    w->setPalette(palette);
}

void TControl::SetColor(TColor color) {
    color_ = color;
    colorSet_ = true;
    ApplyColor();
}

void TControl::ApplyColor() {
    QWidget* w = Widget();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, ToQColor(color_, palette));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new QWidget(parent != nullptr ? parent->Widget() : nullptr)) {}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TControl(owner, parent, widget) {}

void TWinControl::SetTabOrder(int order) {
    tabOrder_ = order;
}

TGraphicControl::TGraphicControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TControl(owner, parent, widget) {
    widget->setFocusPolicy(Qt::NoFocus);
}
