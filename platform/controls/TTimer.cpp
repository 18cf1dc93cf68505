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
    const std::chrono::milliseconds period(interval_);
    if (!alarm_->WakeEvery(clock_.Now() + period, period)) {
        throw NoTimer();
    }
}

void TTimer::Disarm() {
    if (alarm_) {
        alarm_->Cancel();
    }
}

// The alarm keeps the deadlines at enable time + k × period: however late a
// wake-up comes, the next one stays on that grid, and the periods that passed
// unnoticed give no extra ticks.
void TTimer::Wake() {
    if (enabled_ && OnTimer) {
        RunHandler([this] { OnTimer(*this); });
    }
}
