#include "TForm.h"

#include "EventDispatch.h"
#include "IconConvert.h"
#include "QtConvert.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Title, system menu, minimise and close; no maximise.
constexpr Qt::WindowFlags FixedWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

QWidget* NewWindowWidget() {
    auto* widget = new QWidget(nullptr, FixedWindowFlags);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

} // namespace

TForm::TForm(TComponent* owner)
    : TWinControl(owner, nullptr, NewWindowWidget()) {}

TForm::~TForm() {
    Destroying();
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
