#include "platform/controls/TimerClock.h"

#include <QSocketNotifier>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

namespace {

// steady_clock is CLOCK_MONOTONIC, the kernel timer's clock.
timespec ToTimespec(ClockDuration sinceZero) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceZero);
    timespec t{};
    t.tv_sec = static_cast<time_t>(seconds.count());
    t.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceZero - seconds).count());
    return t;
}

// A file descriptor closed with its owner.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int Get() const { return fd_; }

private:
    int fd_;
};

// A periodic kernel timer from an absolute first deadline, read through the
// event loop. The kernel keeps the deadlines on their grid and counts the
// ones missed, so a wake-up costs one read and no call to set the next.
class KernelAlarm final : public Alarm {
public:
    KernelAlarm(FileDescriptor fd, std::function<void()> wake)
        : fd_(std::move(fd))
        , wake_(std::move(wake))
        , notifier_(fd_.Get(), QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_,
                         [this] { Expired(); });
        notifier_.setEnabled(false);
    }

    bool WakeEvery(ClockTime first, ClockDuration period) override {
        itimerspec when{};
        when.it_value = ToTimespec(first.time_since_epoch());
        when.it_interval = ToTimespec(period);
        if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) {
            when.it_value.tv_nsec = 1; // zero would disarm the timer
        }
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
        if (::read(fd_.Get(), &expirations, sizeof expirations) != sizeof expirations) {
            return; // nothing pending: the schedule was just changed
        }
        wake_();
    }

    FileDescriptor fd_;
    std::function<void()> wake_;
    QSocketNotifier notifier_;
};

class SystemClock final : public TimerClock {
public:
    ClockTime Now() const override { return std::chrono::steady_clock::now(); }

    std::unique_ptr<Alarm> NewAlarm(std::function<void()> wake) override {
        FileDescriptor fd(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
        if (fd.Get() < 0) {
            return nullptr;
        }
        return std::make_unique<KernelAlarm>(std::move(fd), std::move(wake));
    }
};

} // namespace

TimerClock& SystemTimerClock() {
    static SystemClock clock;
    return clock;
}
