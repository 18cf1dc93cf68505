#include "TControl.h"

#include "platform/controls/qt/AccessibleFactory.h"
#include "platform/controls/qt/ContainerWidget.h"
#include "platform/controls/qt/ControlWidget.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/graphics/Exception.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <climits>

struct TControl::WidgetRef {
    QPointer<QWidget> widget;
};

TControl::TControl(TComponent* owner, TWinControl* parent, ControlLink& link)
    : TComponent(owner)
    , widget_(std::make_unique<WidgetRef>(WidgetRef{&link.Widget()})) {
    InstallAccessibleFactory();
    QWidget* widget = &link.Widget();
    if (parent != nullptr) {
        // Controls take their bounds from the form data, never from their
        // contents: shown before its bounds are set, a control would first
        // measure its text, in whatever font it has then, for nothing.
        widget->setAttribute(Qt::WA_Resized);
        widget->show(); // a child shows with its parent
    }
    // From here on the widget's events reach the control: the derived
    // control's constructor body may use the widget, its member initialisers
    // must not.
    link.control_ = this;
}

TControl::~TControl() {
    QWidget* widget = widget_->widget.data(); // null when the parent widget took it already
    if (auto* link = dynamic_cast<ControlLink*>(widget)) {
        link->control_ = nullptr;
    }
    delete widget;
}

QWidget* TControl::Widget() const {
    QWidget* widget = widget_->widget.data();
    if (widget == nullptr) {
        throw Exception("The control's widget is gone");
    }
    return widget;
}

bool TControl::HasWidget() const {
    return !widget_->widget.isNull();
}

QWidget* TControl::ParentWidget(const TWinControl* parent) {
    return parent != nullptr ? parent->Widget() : nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Widget()->setGeometry(left, top, width, height);
}

int TControl::Width() const {
    return Widget()->width();
}
int TControl::Height() const {
    return Widget()->height();
}

void TControl::SetVisible(bool visible) {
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

void TControl::SetDescription(const std::string& description) {
    // The toolkit tells a listening screen reader of the change itself.
    Widget()->setAccessibleDescription(ToQString(description));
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
    : TWinControl(owner, parent, CreateWidget<ContainerWidget>(parent)) {}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent, ControlLink& widget)
    : TControl(owner, parent, widget) {
    if (parent != nullptr) {
        parent->winControls_.push_back(this);
        listedIn_ = parent;
    }
}

TWinControl::~TWinControl() {
    // A parent that is also the owner goes first and its children after it,
    // so each side forgets the other.
    if (listedIn_ != nullptr) {
        std::erase(listedIn_->winControls_, this);
    }
    for (TWinControl* child : winControls_) {
        child->listedIn_ = nullptr;
    }
}

void TWinControl::SetTabOrder(int order) {
    tabOrder_ = order;
}

void TWinControl::CollectTabStops(const TWinControl& container, std::vector<QWidget*>& stops) {
    std::vector<TWinControl*> children = container.WinControls();
    // Controls without a Tab position follow the numbered ones.
    const auto key = [](const TWinControl* c) {
        return c->TabOrder() < 0 ? INT_MAX : c->TabOrder();
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](const TWinControl* a, const TWinControl* b) { return key(a) < key(b); });
    for (const TWinControl* child : children) {
        QWidget* widget = child->Widget();
        if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
            stops.push_back(widget);
        }
        CollectTabStops(*child, stops);
    }
}

void TWinControl::ApplyTabOrder() {
    std::vector<QWidget*> stops;
    CollectTabStops(*this, stops);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
}

TGraphicControl::TGraphicControl(TComponent* owner, TWinControl* parent, ControlLink& widget)
    : TControl(owner, parent, widget) {
    widget.Widget().setFocusPolicy(Qt::NoFocus);
}
