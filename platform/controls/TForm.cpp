#include "TForm.h"

#include "platform/controls/qt/EventDispatch.h"
#include "platform/controls/qt/FormWidget.h"
#include "platform/controls/qt/IconConvert.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

TForm::TForm(TComponent* owner)
    : TWinControl(owner, nullptr, CreateWidget<FormWidget>(nullptr)) {}

TForm::~TForm() {
    TForm::Destroying(); // for a form its owner did not destroy
}

void TForm::Destroying() {
    if (destroying_) {
        return;
    }
    destroying_ = true;
    if (HasWidget()) {
        Widget()->hide();
    }
    // A form whose construction failed never ran OnCreate; its destroy
    // handler would meet components that were never made.
    if (!created_) {
        return;
    }
    RunHandler([this] {
        if (OnDestroy) {
            OnDestroy(*this);
        }
    });
}

void TForm::SetCaption(const std::string& caption) {
    Widget()->setWindowTitle(ToQString(caption));
}

void TForm::SetClientSize(int width, int height) {
    Widget()->setFixedSize(width, height);
}

void TForm::SetIcon(const TIcon& icon) {
    Widget()->setWindowIcon(ToQIcon(icon));
}

void TForm::Show() {
    QWidget* w = Widget();
    // A Wayland compositor places every window itself; a client cannot.
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen != nullptr && !OnWayland()) {
        // The frame is known once the window has been shown; until then the
        // client area stands in for it.
        w->move(PlacementOnScreen(screen->availableGeometry(), w->frameGeometry().size()));
    }
    w->show();
}

void TForm::Close() {
    Widget()->close();
}

void TForm::Created() {
    created_ = true;
    ApplyTabOrder();
    RunHandler([this] {
        if (OnCreate) {
            OnCreate(*this);
        }
    });
}
