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
class TManualClock final : public TTimerClock {
public:
    TClockTime Now() const override { return now_; }

    std::unique_ptr<TAlarm> NewAlarm(std::function<void()> wake) override {
        if (refusing_) {
            return nullptr;
        }
        return std::make_unique<Alarm>(*this, std::move(wake));
    }

    void Advance(std::chrono::milliseconds step) {
        now_ += step;
        // An alarm woken here may ask again or cancel others; go by a copy.
        const std::vector<Alarm*> alarms = alarms_;
        for (Alarm* alarm : alarms) {
            if (std::find(alarms_.begin(), alarms_.end(), alarm) != alarms_.end()) {
                alarm->WakeIfDue();
            }
        }
    }

    // While on, no alarm can be had or set, as when the system has no timer
    // left.
    void SetRefusing(bool refusing) { refusing_ = refusing; }

private:
    class Alarm final : public TAlarm {
    public:
        Alarm(TManualClock& clock, std::function<void()> wake)
            : clock_(clock)
            , wake_(std::move(wake)) {
            clock_.alarms_.push_back(this);
        }
        ~Alarm() override { std::erase(clock_.alarms_, this); }
        Alarm(const Alarm&) = delete;
        Alarm& operator=(const Alarm&) = delete;

        bool WakeAt(TClockTime deadline) override {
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
        TManualClock& clock_;
        std::function<void()> wake_;
        std::optional<TClockTime> deadline_;
    };

    TClockTime now_{};
    bool refusing_ = false;
    std::vector<Alarm*> alarms_;
};
