#pragma once

// The Qt widget behind a control that paints or forwards events for it, for
// the .cpp files of this folder only.

#include <QWidget>

// The widget's way back to its control. The control cuts it when it goes
// (TControl's destructor), so an event that comes late finds no control.
class TControlLink {
public:
    TControlLink(const TControlLink&) = delete;
    TControlLink& operator=(const TControlLink&) = delete;

    virtual void Unlink() = 0;

protected:
    TControlLink() = default;
    ~TControlLink() = default;
};

// A widget of class QtBase serving a control of class Control; the control
// links itself once its constructor has finished.
template <class QtBase, class Control> class TControlWidget : public QtBase, public TControlLink {
public:
    explicit TControlWidget(QWidget* parent)
        : QtBase(parent) {}

    void Link(Control& control) { control_ = &control; }
    void Unlink() override { control_ = nullptr; }

protected:
    // Null before the control has linked itself and after it has gone.
    Control* Linked() const { return control_; }

private:
    Control* control_ = nullptr;
};
