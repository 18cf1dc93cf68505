#pragma once

#include "TComponent.h"
#include "TFont.h"
#include "platform/graphics/Color.h"

#include <memory>
#include <string>
#include <vector>

class ControlLink;
class QWidget;
class TImage;
class TLabel;
class TPopupMenu;
class TWinControl;
struct AccessibleAction;

enum class TCursor { crDefault, crHandPoint, crDrag };

// A visible control: a Qt widget placed in its parent's client area.
class TControl : public TComponent {
public:
    ~TControl() override;

    void SetBounds(int left, int top, int width, int height);
    int Width() const;
    int Height() const;

    void SetVisible(bool visible);

    void SetEnabled(bool enabled);
    bool Enabled() const;

    // The hint shows as a tool tip only while ShowHint is on.
    void SetHint(const std::string& hint);
    void SetShowHint(bool show);

    // What a screen reader reads of the control beside its name, in place of
    // the hint it reads otherwise; one that listens hears each change.
    // Nothing on screen changes.
    void SetDescription(const std::string& description);

    void SetCursor(TCursor cursor);

    void SetFont(const TFont& font);

    void SetColor(TColor color);
    TColor Color() const { return color_; }

    // Test seam: the widget behind the control, for tests and benchmarks
    // that drive it as a user would. Throws Exception when Qt has already
    // deleted it with its parent.
    QWidget* WidgetForTest() const { return Widget(); }

protected:
    // The widget behind the control. Throws Exception when Qt has already
    // deleted it with its parent.
    QWidget* Widget() const;
    // The widget as the class the control made it, or one of its bases;
    // throws Exception for any other class. Defined beside ControlWidget.
    template <class W> W* WidgetAs() const;

    // The derived class passes CreateWidget<ItsWidget>(parent); the control
    // links the widget to itself, deletes it unless Qt already did with its
    // parent, and cuts the link first.
    TControl(TComponent* owner, TWinControl* parent, ControlLink& widget);

    // A new widget of class W (a ControlWidget) in parent's widget, or on its
    // own when there is no parent; defined beside ControlWidget.
    template <class W> static ControlLink& CreateWidget(const TWinControl* parent);

    // Where a new control's widget goes.
    static QWidget* ParentWidget(const TWinControl* parent);

    // False once Qt has deleted the widget (its parent's went first).
    bool HasWidget() const;

    // Derived controls whose text colour lives in another palette role.
    virtual void ApplyFont();
    virtual void ApplyColor();

private:
    // The Qt side's ties between two controls' widgets.
    friend void SetAccessibleLabel(TControl& control, const TLabel& label);
    friend void SetAccessibleActions(TImage& image, std::vector<AccessibleAction> actions);
    friend void SetPopupMenu(TControl& control, TPopupMenu& menu);
    friend void AnnounceToScreenReader(TControl& source, const std::string& message);

    void UpdateToolTip();

    struct WidgetRef;
    std::unique_ptr<WidgetRef> widget_;
    TFont font_;
    TColor color_ = clBtnFace;
    std::string hint_;
    bool showHint_ = false;
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
public:
    // A plain container, also a host for controls in tests.
    TWinControl(TComponent* owner, TWinControl* parent);
    ~TWinControl() override;

    // The position in the Tab sequence among the parent's children; -1 when
    // the control is not a Tab stop.
    void SetTabOrder(int order);
    int TabOrder() const { return tabOrder_; }

    // The controls placed directly in this one, in creation order.
    const std::vector<TWinControl*>& WinControls() const { return winControls_; }

    // Chains the Tab stops inside this control, depth first over the
    // children sorted by TabOrder; containers themselves are passed over
    // unless their widget takes Tab focus.
    void ApplyTabOrder();

protected:
    TWinControl(TComponent* owner, TWinControl* parent, ControlLink& widget);

private:
    static void CollectTabStops(const TWinControl& container, std::vector<QWidget*>& stops);

    int tabOrder_ = -1;
    std::vector<TWinControl*> winControls_;
    TWinControl* listedIn_ = nullptr; // the parent while it lists this control
};

// A control that never takes the focus (images, labels, bevels).
class TGraphicControl : public TControl {
protected:
    TGraphicControl(TComponent* owner, TWinControl* parent, ControlLink& widget);
};
