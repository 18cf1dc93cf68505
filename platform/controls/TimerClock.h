#pragma once

#include <chrono>
#include <functional>
#include <memory>

using ClockTime = std::chrono::steady_clock::time_point;
using ClockDuration = std::chrono::steady_clock::duration;

// One timer's wake-up calls on its clock.
class Alarm {
public:
    Alarm() = default;
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;
    virtual ~Alarm() = default;

    // Calls the alarm's wake function on the user-interface thread at first
    // and then at first + k × period, each as soon after its deadline as the
    // thread is free; the deadlines that pass while the thread is busy give
    // one call. Replaces the calls not yet made. False when the system
    // refuses.
    virtual bool WakeEvery(ClockTime first, ClockDuration period) = 0;
    // Drops the calls not yet made.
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
