#pragma once

#include "platform/controls/TimerClock.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A clock the test moves by hand. Moving it wakes, once, each alarm whose
// deadline it reaches, at the moment the move ends: a move past several
// deadlines is a thread that was busy all that time.
class ManualClock final : public TimerClock {
public:
    ClockTime Now() const override { return now_; }

    std::unique_ptr<Alarm> NewAlarm(std::function<void()> wake) override {
        if (refusing_) {
            return nullptr;
        }
        return std::make_unique<ManualAlarm>(*this, std::move(wake));
    }

    void Advance(std::chrono::milliseconds step) {
        now_ += step;
        // An alarm woken here may ask again or cancel others; go by a copy.
        const std::vector<ManualAlarm*> alarms = alarms_;
        for (ManualAlarm* alarm : alarms) {
            if (std::find(alarms_.begin(), alarms_.end(), alarm) != alarms_.end()) {
                alarm->WakeIfDue();
            }
        }
    }

    // While on, no alarm can be had or set, as when the system has no timer
    // left.
    void SetRefusing(bool refusing) { refusing_ = refusing; }

private:
    class ManualAlarm final : public Alarm {
    public:
        ManualAlarm(ManualClock& clock, std::function<void()> wake)
            : clock_(clock)
            , wake_(std::move(wake)) {
            clock_.alarms_.push_back(this);
        }
        ~ManualAlarm() override { std::erase(clock_.alarms_, this); }
        ManualAlarm(const ManualAlarm&) = delete;
        ManualAlarm& operator=(const ManualAlarm&) = delete;

        bool WakeEvery(ClockTime first, ClockDuration period) override {
            if (clock_.refusing_) {
                return false;
            }
            next_ = first;
            period_ = period;
            return true;
        }
        void Cancel() override { next_.reset(); }

        // One call however many deadlines the move passed; the next is the
        // first still ahead.
        void WakeIfDue() {
            if (next_ && *next_ <= clock_.now_) {
                *next_ += ((clock_.now_ - *next_) / period_ + 1) * period_;
                wake_();
            }
        }

    private:
        ManualClock& clock_;
        std::function<void()> wake_;
        std::optional<ClockTime> next_;
        ClockDuration period_{};
    };

    ClockTime now_{};
    bool refusing_ = false;
    std::vector<ManualAlarm*> alarms_;
};
