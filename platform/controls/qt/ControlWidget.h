#pragma once

#include "platform/controls/TControl.h"
#include "platform/graphics/Exception.h"

#include <QWidget>
#include <string>

// The widget's way back to its control. TControl's constructor links it once
// it has shown the widget, and its destructor cuts it, so an event that comes
// before or after finds no control.
class ControlLink {
public:
    ControlLink(const ControlLink&) = delete;
    ControlLink& operator=(const ControlLink&) = delete;

    virtual QWidget& Widget() = 0;

protected:
    ControlLink() = default;
    ~ControlLink() = default;

    TControl* LinkedControl() const { return control_; }

private:
    friend class TControl;
    TControl* control_ = nullptr;
};

// A widget of class QtBase serving a control of class Control. Every widget
// that stands for a control derives from it, and TControl takes no other.
template <class QtBase, class Control> class ControlWidget : public QtBase, public ControlLink {
public:
    explicit ControlWidget(QWidget* parent)
        : QtBase(parent) {}
    // For a QtBase that takes window flags.
    ControlWidget(QWidget* parent, Qt::WindowFlags flags)
        : QtBase(parent, flags) {}

    QWidget& Widget() override { return *this; }

protected:
    // Null until TControl's constructor has set the widget up, and after the
    // control has gone.
    Control* Linked() const { return static_cast<Control*>(LinkedControl()); }
};

template <class W> ControlLink& TControl::CreateWidget(const TWinControl* parent) {
    return *new W(ParentWidget(parent)); // the parent widget, or the control, deletes it
}

template <class W> W* TControl::WidgetAs() const {
    auto* widget = qobject_cast<W*>(Widget());
    if (widget == nullptr) {
        throw Exception(std::string("The control's widget is no ") +
                        W::staticMetaObject.className());
    }
    return widget;
}
