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

        bool WakeAt(ClockTime deadline) override {
            if (clock_.refusing_) {
                return false;
            }
            deadline_ = deadline;
            return true;
        }
        void Cancel() override { deadline_.reset(); }

        void WakeIfDue() {
            if (deadline_ && *deadline_ <= clock_.now_) {
                deadline_.reset();
                wake_();
            }
        }

    private:
        ManualClock& clock_;
        std::function<void()> wake_;
        std::optional<ClockTime> deadline_;
    };

    ClockTime now_{};
    bool refusing_ = false;
    std::vector<ManualAlarm*> alarms_;
};
