#pragma once

#include <chrono>
#include <functional>
#include <memory>

using ClockTime = std::chrono::steady_clock::time_point;

// One timer's wake-up call on its clock.
class Alarm {
public:
    Alarm() = default;
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;
    virtual ~Alarm() = default;

    // Calls the alarm's wake function once, on the user-interface thread, at
    // deadline or as soon after as the thread is free; replaces a call not
    // yet made. False when the system refuses.
    virtual bool WakeAt(ClockTime deadline) = 0;
    // Drops the call not yet made.
    virtual void Cancel() = 0;
};

// Where timers take their time from: a monotonic clock and alarms on it.
class TimerClock {
public:
    TimerClock() = default;
    TimerClock(const TimerClock&) = delete;
    TimerClock& operator=(const TimerClock&) = delete;
    virtual ~TimerClock() = default;

    virtual ClockTime Now() const = 0;
    // An alarm that calls wake; null when no timer is left.
    virtual std::unique_ptr<Alarm> NewAlarm(std::function<void()> wake) = 0;
};

// The system's monotonic clock, with a kernel timer per alarm that wakes the
// event loop within microseconds of each deadline.
TimerClock& SystemTimerClock();
