#pragma once

#include "TComponent.h"
#include "TEvents.h"
#include "TimerClock.h"

#include <memory>

// A periodic timer whose events arrive on the user-interface thread, on a
// fixed schedule: tick k comes at enable time + k × Interval on the monotonic
// clock, so a late tick never delays the ones after it. Ticks missed while the
// thread was busy collapse into one. Created disabled, with a period of
// 1000 ms; a period of 0 or less gives no ticks.
class TTimer : public TComponent {
public:
    // Keeps time on the application's clock, or the system's when there is
    // no application.
    explicit TTimer(TComponent* owner);
    TTimer(TComponent* owner, TimerClock& clock);
    ~TTimer() override;

    int Interval() const { return interval_; }
    // Setting the period the timer already has changes nothing (the phase
    // stays); a new period while enabled restarts the schedule from now.
    void SetInterval(int milliseconds);

    bool Enabled() const { return enabled_; }
    // Enabling an enabled timer changes nothing. When no timer can be had,
    // throws Exception "Not enough timers available"; the timer then counts
    // as enabled but never ticks until it is disabled.
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

private:
    void Arm();
    void Disarm();
    void Wake();

    TimerClock& clock_;
    std::unique_ptr<Alarm> alarm_;
    int interval_ = 1000;
    bool enabled_ = false;
};
