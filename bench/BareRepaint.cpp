/*
 * Drives one small widget from a kernel timer whose descriptor the toolkit's event loop watches,
 * so frames come only while that loop runs. Start arms the timer and enables the notifier; its
 * handler then calls onFrame, swaps the picture and requests a repaint. Stop undoes both, and the
 * frame count stays readable until the next Start.
 */
#include "BareRepaint.h"

#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

namespace {

class PictureWidget final : public QWidget {
public:
    explicit PictureWidget(QWidget* parent)
        : QWidget(parent) {
        for (int i = 0; i < 2; ++i) {
            frames[i] = QImage(70, 70, QImage::Format_RGB32);
            frames[i].fill(i == 0 ? 0xFF2060A0u : 0xFFA06020u);
        }
        // The picture covers the whole widget, so the toolkit need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(430, 50, 70, 70);
    }

    QImage frames[2];
    int shown = 0;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.drawImage(0, 0, frames[shown]);
    }
};

} // namespace

struct BareRepaint::State {
    QWidget window;
    // The window is its parent and deletes it.
    PictureWidget* picture = new PictureWidget(&window);
    int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    QSocketNotifier notifier{fd, QSocketNotifier::Read};
    long frames = 0;
    std::function<void()> onFrame;

    State() {
        if (fd < 0) {
            throw std::runtime_error("no timer for the baseline");
        }
        window.setFixedSize(665, 312);
        window.setWindowTitle(QStringLiteral("Пустышка. Версия 1.0"));
        notifier.setEnabled(false);
        QObject::connect(&notifier, &QSocketNotifier::activated, &window, [this] {
            std::uint64_t expirations = 0;
            // One read collects all expiries since the last: if the loop falls three behind, that
            // makes one frame, not three.
            if (::read(fd, &expirations, sizeof expirations) == sizeof expirations) {
                onFrame();
                picture->shown ^= 1;
                picture->update();
                ++frames;
            }
        });
    }
    ~State() { ::close(fd); }
};

BareRepaint::BareRepaint()
    : state_(std::make_unique<State>()) {}

BareRepaint::~BareRepaint() = default;

QWidget& BareRepaint::Window() {
    return state_->window;
}

void BareRepaint::Start(int periodMs, std::function<void()> onFrame) {
    state_->onFrame = std::move(onFrame);
    itimerspec period{};
    // The nanosecond field must stay below one second, so periodMs must be under 1000; 40 gives
    // 40,000,000.
    period.it_interval.tv_nsec = static_cast<long>(periodMs) * 1'000'000L;
    period.it_value = period.it_interval;
    state_->frames = 0;
    ::timerfd_settime(state_->fd, 0, &period, nullptr);
    state_->notifier.setEnabled(true);
}

void BareRepaint::Stop() {
    // An all-zero time disarms the timer.
    const itimerspec stop{};
    ::timerfd_settime(state_->fd, 0, &stop, nullptr);
    state_->notifier.setEnabled(false);
}

long BareRepaint::Frames() const {
    return state_->frames;
}
