#include "TApplication.h"

#include "TForm.h"
#include "TimerClock.h"
#include "platform/controls/qt/ActivationMend.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/controls/qt/GtkAccessibility.h"
#include "platform/controls/qt/IconConvert.h"
#include "platform/controls/qt/MemoryOnlySettings.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/ScaleFactorPolicy.h"
#include "platform/controls/qt/WindowPlacement.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QVersionNumber>
#include <cstdio>

TApplication* Application = nullptr;

namespace {

bool WaylandTeardownCanHang(const QVersionNumber& qt) {
    // Tearing down its Wayland connection, Qt 6.4 (Debian 12) can deadlock:
    // the destructor waits for its event thread, which waits in libwayland
    // for a read the main thread never finishes, so the program would hang
    // after its window closed. The version that runs is what counts, not
    // the one built against.
    return qt < QVersionNumber(6, 5);
}

void RunModally(QMessageBox& box) {
    box.exec();
}

} // namespace

struct TApplication::Toolkit {
    // Null when the toolkit was already running (the tests start it).
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QTranslator> translator;
    // Closed before the toolkit goes.
    std::unique_ptr<QSettings> settings;
};

TApplication::TApplication()
    : TComponent(nullptr)
    , toolkit_(std::make_unique<Toolkit>())
    , forms_(std::make_unique<TComponent>(nullptr))
    , timerClock_(&SystemTimerClock())
    , presenter_(RunModally) {
    Application = this;
}

TApplication::~TApplication() {
    forms_.reset();
    SetErrorReporter({});
    // The forms are gone and the process is ending: where tearing down the
    // toolkit would hang, the kernel closes its connection instead.
    if (toolkit_->app != nullptr && OnWayland() &&
        WaylandTeardownCanHang(QLibraryInfo::version())) {
        static_cast<void>(toolkit_->app.release());
    }
    toolkit_.reset();
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::Initialize(int& argc, char** argv) {
    // Before anything of the toolkit's opens its settings.
    toolkit_->settings = KeepToolkitSettingsInMemory();
    if (QCoreApplication::instance() == nullptr) {
        KeepGtkAccessibilityBridgeOut();
        UseExactScaleFactors();
        toolkit_->app = std::make_unique<QApplication>(argc, argv);
    }
    // The interface is Russian whatever the user's locale, and so are the
    // toolkit's own dialogs and buttons: their texts, and the file types the
    // file dialog takes from the MIME database in the default locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        toolkit_->translator = std::move(translator);
    }
    SetErrorReporter(
        [this](const std::exception_ptr& error) { ShowException(AsException(error)); });
}

void TApplication::SetDesktopFileName(const std::string& name) {
    QGuiApplication::setDesktopFileName(ToQString(name));
}

void TApplication::SetIcon(const TIcon& icon) {
    QApplication::setWindowIcon(ToQIcon(icon));
}

void TApplication::Run() {
    if (mainForm_ == nullptr) {
        return;
    }
    QApplication::setQuitOnLastWindowClosed(true);
    mainForm_->Show();
    QApplication::exec();
}

void TApplication::ShowException(const Exception& error) {
    const std::string text = WithFullStop(error.Message());
    if (QCoreApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s: %s\n", title_.c_str(), text.c_str());
        return;
    }
    QMessageBox box(QMessageBox::Critical, ToQString(title_), ToQString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    presenter_(box);
    MendActivationAfterModal();
}

void TApplication::SetMessagePresenterForTest(MessagePresenter presenter) {
    presenter_ = presenter ? std::move(presenter) : MessagePresenter(RunModally);
}

std::string WithFullStop(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

Exception AsException(const std::exception_ptr& error) {
    if (!error) {
        return Exception("");
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e;
    } catch (const std::exception& e) {
        return Exception(e.what());
    } catch (...) {
        return Exception("");
    }
}
