#include "TTimer.h"

#include "TApplication.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/graphics/Exception.h"

namespace {

Exception NoTimer() {
    return Exception("Not enough timers available");
}

TimerClock& CurrentClock() {
    return Application != nullptr ? Application->Clock() : SystemTimerClock();
}

} // namespace

TTimer::TTimer(TComponent* owner)
    : TTimer(owner, CurrentClock()) {}

TTimer::TTimer(TComponent* owner, TimerClock& clock)
    : TComponent(owner)
    , clock_(clock) {}

TTimer::~TTimer() = default;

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
    if (!alarm_) {
        alarm_ = clock_.NewAlarm([this] { Wake(); });
        if (!alarm_) {
            throw NoTimer();
        }
    }
    start_ = clock_.Now();
    next_ = start_ + std::chrono::milliseconds(interval_);
    if (!alarm_->WakeAt(next_)) {
        throw NoTimer();
    }
}

void TTimer::Disarm() {
    if (alarm_) {
        alarm_->Cancel();
    }
}

// The deadlines are absolute, start + k × period: however late this wake-up
// came, the next one stays on that grid, and the periods that passed
// unnoticed give no extra ticks.
void TTimer::Wake() {
    const ClockTime now = clock_.Now();
    const bool due = now >= next_; // false for a wake-up that came early
    if (due) {
        const std::chrono::milliseconds period(interval_);
        next_ = start_ + ((now - start_) / period + 1) * period;
    }
    // Asked for before the tick, whose handler may stop or restart the timer.
    const bool rearmed = alarm_->WakeAt(next_);
    if (due) {
        Tick();
    }
    if (!rearmed) {
        ReportError(std::make_exception_ptr(NoTimer()));
    }
}

void TTimer::Tick() {
    if (enabled_ && OnTimer) {
        RunHandler([this] { OnTimer(*this); });
    }
}
