#pragma once

#include "TComponent.h"
#include "platform/graphics/Exception.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QMessageBox;
class TForm;
class TimerClock;
struct TIcon;

// The application object: starts the toolkit, owns the forms, runs the event
// loop and shows the standard error report. One exists at a time, reachable
// as Application.
class TApplication : public TComponent {
public:
    TApplication();
    // Destroys the forms first, the toolkit last.
    ~TApplication() override;

    // Starts the toolkit, which may take its own options from the command
    // line (nothing else is read from it), with the exact scale factor the
    // desktop asks for on high-DPI screens (qt/ScaleFactorPolicy.h); loads the
    // toolkit's Russian texts for its standard dialogs and makes
    // ShowException the error report of every event handler.
    void Initialize(int& argc, char** argv);

    // The caption of every error message box.
    void SetTitle(const std::string& title) { title_ = title; }

    // The name of the program's desktop entry, without ".desktop". Wayland
    // compositors take the windows' icon from that entry (the window's app
    // id), X11 desktops may group the windows by it. Set it before the main
    // form is shown.
    void SetDesktopFileName(const std::string& name);

    // The icon of every window that has none of its own.
    void SetIcon(const TIcon& icon);

    // Creates a form owned by the application; the first one is the main
    // form.
    template <class T> void CreateForm(T*& reference) {
        T* form = Make<T>(forms_.get());
        reference = form;
        if (mainForm_ == nullptr) {
            mainForm_ = form;
        }
    }

    // Shows the main form and handles events until it is closed.
    void Run();

    // The standard error report: a modal message box with the title as its
    // caption, the error icon, and the message as its text.
    void ShowException(const Exception& error);

    // Test seam: what puts the error report's message box, fully set up,
    // before the user, for tests that read or answer it. By default the box
    // runs modally; an empty function restores that.
    using MessagePresenter = std::function<void(QMessageBox& box)>;
    void SetMessagePresenterForTest(MessagePresenter presenter);

    // The clock of the timers created while this application exists: by
    // default the system's. The clock must outlive those timers.
    void SetTimerClock(TimerClock& clock) { timerClock_ = &clock; }
    TimerClock& Clock() const { return *timerClock_; }

private:
    struct Toolkit;
    std::unique_ptr<Toolkit> toolkit_;
    std::unique_ptr<TComponent> forms_;
    TForm* mainForm_ = nullptr;
    std::string title_;
    TimerClock* timerClock_;
    MessagePresenter presenter_;
};

// The one application object, while it exists.
extern TApplication* Application;

// The text the error report shows: the message with a full stop added when
// its last byte sorts after '.'.
std::string WithFullStop(const std::string& message);

// The error as the report shows it: a std::exception keeps its message,
// anything else becomes an Exception with an empty one.
Exception AsException(const std::exception_ptr& error);
