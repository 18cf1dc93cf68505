/*
 * Supplies the monotonic clock and alarms built on Linux timerfd descriptors. Arming an alarm sets
 * an absolute deadline and enables a socket notifier; when the descriptor becomes readable, the
 * event loop calls Expired, which consumes the expiration and then runs the wake function. Each
 * deadline fires once, so a further wake-up needs another WakeAt.
 */
#include "TimerClock.h"

#include <QSocketNotifier>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

namespace {

// steady_clock is CLOCK_MONOTONIC, the kernel timer's clock.
timespec ToTimespec(TClockTime time) {
    // Splits the time into whole seconds and the rest: 2.5 s gives tv_sec 2 and tv_nsec 500000000.
    const auto sinceEpoch = time.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    timespec t{};
    t.tv_sec = static_cast<time_t>(seconds.count());
    t.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count());
    return t;
}

// A file descriptor closed with its owner.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd)
        : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // The source is left with -1, which its destructor skips, so the descriptor is closed only
    // once.
    TFileDescriptor(TFileDescriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(TFileDescriptor&&) = delete;

    int Get() const { return fd_; }

private:
    int fd_;
};

// A one-shot kernel timer with an absolute deadline, read through the event
// loop.
class TKernelAlarm final : public TAlarm {
public:
    TKernelAlarm(TFileDescriptor fd, std::function<void()> wake)
        : fd_(std::move(fd))
        , wake_(std::move(wake))
        , notifier_(fd_.Get(), QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_,
                         [this] { Expired(); });
        // A new alarm has no deadline yet, so the notifier stays off until WakeAt.
        notifier_.setEnabled(false);
    }

    bool WakeAt(TClockTime deadline) override {
        itimerspec when{};
        when.it_value = ToTimespec(deadline);
        if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) {
            when.it_value.tv_nsec = 1; // zero would disarm the timer
        }
        // With an absolute time, a deadline already past expires at once instead of being lost.
        if (::timerfd_settime(fd_.Get(), TFD_TIMER_ABSTIME, &when, nullptr) != 0) {
            return false;
        }
        notifier_.setEnabled(true);
        return true;
    }

    void Cancel() override {
        const itimerspec stop{};
        ::timerfd_settime(fd_.Get(), 0, &stop, nullptr); // also drops a pending expiration
        notifier_.setEnabled(false);
    }

private:
    void Expired() {
        std::uint64_t expirations = 0;
        // Reading also resets the descriptor; left unread, it would stay readable and the notifier
        // would fire again and again.
        if (::read(fd_.Get(), &expirations, sizeof expirations) != sizeof expirations) {
            return; // nothing pending: the deadline was just changed
        }
        wake_();
    }

    // Declared before notifier_, so it is open when the notifier is built and closed only after
    // the notifier is destroyed.
    TFileDescriptor fd_;
    std::function<void()> wake_;
    QSocketNotifier notifier_;
};

class TSystemClock final : public TTimerClock {
public:
    TClockTime Now() const override { return std::chrono::steady_clock::now(); }

    std::unique_ptr<TAlarm> NewAlarm(std::function<void()> wake) override {
        // Non-blocking, so that a read with nothing pending fails instead of freezing the event
        // loop.
        TFileDescriptor fd(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
        if (fd.Get() < 0) {
            return nullptr;
        }
        return std::make_unique<TKernelAlarm>(std::move(fd), std::move(wake));
    }
};

} // namespace

TTimerClock& SystemTimerClock() {
    static TSystemClock clock;
    return clock;
}
