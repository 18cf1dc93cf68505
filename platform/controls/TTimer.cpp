#include "TTimer.h"

#include "EventDispatch.h"
#include "platform/graphics/Exception.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

// The schedule is a kernel timer with absolute deadlines on CLOCK_MONOTONIC:
// it wakes the event loop within microseconds of each deadline and never
// drifts, whatever the event loop's own timer resolution.
struct TTimer::Schedule {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Schedule() {
        notifier.reset();
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

namespace {

bool& StartFailureForTests() {
    static bool fail = false;
    return fail;
}

timespec PeriodOf(int milliseconds) {
    timespec period{};
    period.tv_sec = static_cast<time_t>(milliseconds / 1000);
    period.tv_nsec = static_cast<long>(milliseconds % 1000) * 1'000'000L;
    return period;
}

timespec Add(timespec a, timespec b) {
    a.tv_sec += b.tv_sec;
    a.tv_nsec += b.tv_nsec;
    if (a.tv_nsec >= 1'000'000'000L) {
        a.tv_nsec -= 1'000'000'000L;
        ++a.tv_sec;
    }
    return a;
}

[[noreturn]] void NoTimer() {
    throw Exception("Not enough timers available");
}

} // namespace

TTimer::TTimer(TComponent* owner)
    : TComponent(owner) {}

TTimer::~TTimer() = default;

void TTimer::SetStartFailureForTests(bool fail) {
    StartFailureForTests() = fail;
}

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    if (enabled_) {
        Disarm();
        Arm();
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        Arm();
    } else {
        Disarm();
    }
}

void TTimer::Arm() {
    if (interval_ <= 0) {
        return;
    }
    if (StartFailureForTests()) {
        NoTimer();
    }
    if (!schedule_) {
        auto schedule = std::make_unique<Schedule>();
        schedule->fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (schedule->fd < 0) {
            NoTimer();
        }
        schedule->notifier = std::make_unique<QSocketNotifier>(schedule->fd, QSocketNotifier::Read);
        QObject::connect(schedule->notifier.get(), &QSocketNotifier::activated,
                         schedule->notifier.get(), [this] { Expired(); });
        schedule_ = std::move(schedule);
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    itimerspec deadlines{};
    deadlines.it_interval = PeriodOf(interval_);
    deadlines.it_value = Add(now, deadlines.it_interval);
    if (::timerfd_settime(schedule_->fd, TFD_TIMER_ABSTIME, &deadlines, nullptr) != 0) {
        NoTimer();
    }
    schedule_->notifier->setEnabled(true);
}

void TTimer::Disarm() {
    if (!schedule_) {
        return;
    }
    const itimerspec stop{};
    ::timerfd_settime(schedule_->fd, 0, &stop, nullptr); // also drops pending expirations
    schedule_->notifier->setEnabled(false);
}

void TTimer::Expired() {
    std::uint64_t expirations = 0;
    if (::read(schedule_->fd, &expirations, sizeof expirations) != sizeof expirations) {
        return; // nothing pending: the schedule was just changed
    }
    Tick();
}

void TTimer::Tick() {
    if (enabled_ && OnTimer) {
        RunHandler([this] { OnTimer(*this); });
    }
}

void TTimer::FireForTests() {
    Tick();
}
