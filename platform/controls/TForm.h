#pragma once

#include "TControl.h"
#include "TEvents.h"

#include <string>

struct TIcon;

// A top-level window of fixed size: the user can minimise it and close it,
// but neither resize nor maximise it. When shown it is centred on the screen,
// or put at the screen's top-left corner when it is bigger than the screen;
// on Wayland, where only the compositor places windows, it is left alone.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    // Runs Destroying unless the owner did; the components go afterwards,
    // with no event handled in between.
    ~TForm() override;

    void SetCaption(const std::string& caption);

    // The size of the area inside the window frame; the window keeps it.
    void SetClientSize(int width, int height);

    // The window's icon, at every size it offers (the desktop picks the size
    // it shows).
    void SetIcon(const TIcon& icon);

    void Show();
    void Close();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

protected:
    // Once the derived form's constructor has made every component with its
    // stored properties: chains the Tab order and runs OnCreate.
    void Created() override;

    // Before the derived form's destructor, while its handlers may still
    // run: hides the window and runs OnDestroy, once, provided Created ran.
    void Destroying() override;

private:
    bool created_ = false;
    bool destroying_ = false;
};
