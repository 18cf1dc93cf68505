#include "platform/controls/TTimer.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/graphics/Exception.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ReportedErrors.h"

#include <QElapsedTimer>
#include <QtTest/QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using std::chrono::milliseconds;

namespace {

// A timer that records when it ticked, in ms since the test began.
struct RecordingTimer : ::testing::Test {
    TTimer timer{nullptr};
    QElapsedTimer clock;
    std::vector<qint64> ticks;

    RecordingTimer() {
        clock.start();
        timer.OnTimer = [this](TObject& sender) {
            EXPECT_EQ(&sender, &timer);
            ticks.push_back(clock.elapsed());
        };
    }
    ~RecordingTimer() override { SetErrorReporter(nullptr); }
};

// A timer on a clock the test moves; it records when it ticked, in ms since
// it was enabled.
struct ManualTimer : ::testing::Test {
    ManualClock clock;
    TTimer timer{nullptr, clock};
    std::vector<long> ticks;

    ManualTimer() {
        timer.OnTimer = [this](TObject& sender) {
            EXPECT_EQ(&sender, &timer);
            ticks.push_back(static_cast<long>(
                std::chrono::duration_cast<milliseconds>(clock.Now() - ClockTime{}).count()));
        };
    }
};

} // namespace

TEST_F(RecordingTimer, DisabledTimerNeverFires) {
    timer.SetInterval(5);
    QTest::qWait(50);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(ManualTimer, DisabledTimerNeverFires) {
    timer.SetInterval(5);
    clock.Advance(milliseconds(1000));
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    clock.Advance(milliseconds(1000));
    EXPECT_TRUE(ticks.empty());
}

namespace {

// The clock moves by each step in turn; a step past a deadline is a thread
// that was busy until the step's end, where the tick then comes.
struct ScheduleCase {
    const char* Name;
    int interval;
    std::vector<int> steps;
    std::vector<long> ticks; // ms after enabling
    friend void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.Name; }
};

class TimerSchedule : public ManualTimer, public ::testing::WithParamInterface<ScheduleCase> {};

} // namespace

TEST_P(TimerSchedule, TicksStayOnTheGridOfEnableTimePlusWholePeriods) {
    const ScheduleCase& c = GetParam();
    timer.SetInterval(c.interval);
    timer.SetEnabled(true);
    for (const int step : c.steps) {
        clock.Advance(milliseconds(step));
    }
    EXPECT_EQ(ticks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TimerSchedule,
    ::testing::Values(
        ScheduleCase{"on_time", 100, {100, 100, 100}, {100, 200, 300}},
        ScheduleCase{"just_before_the_deadline_nothing", 100, {99, 1}, {100}},
        ScheduleCase{"a_late_tick_does_not_delay_the_next", 100, {250, 50, 100}, {250, 300, 400}},
        ScheduleCase{"missed_ticks_collapse_into_one", 100, {1000, 100}, {1000, 1100}},
        ScheduleCase{
            "late_by_less_than_a_period_then_on_time", 300, {310, 290, 300}, {310, 600, 900}},
        ScheduleCase{"zero_period_never_ticks", 0, {100, 1000}, {}}),
    [](const auto& row) { return row.param.Name; });

TEST_F(ManualTimer, DisablingInATickStopsTheScheduleAndEnablingStartsItFromNow) {
    timer.SetInterval(100);
    timer.OnTimer = [&](TObject&) {
        ticks.push_back(0);
        timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    clock.Advance(milliseconds(100));
    clock.Advance(milliseconds(500));
    EXPECT_EQ(ticks.size(), 1u);
    clock.Advance(milliseconds(30));
    timer.SetEnabled(true);
    clock.Advance(milliseconds(99));
    EXPECT_EQ(ticks.size(), 1u);
    clock.Advance(milliseconds(1));
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(RecordingTimer, FirstTickComesOnePeriodAfterEnablingAndTicksRepeat) {
    timer.SetInterval(20);
    timer.SetEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ticks.empty()) << "no tick at the moment of enabling";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 3; }, 5000));
    EXPECT_GE(ticks.front(), 20);
    timer.SetEnabled(false);
    const auto count = ticks.size();
    QTest::qWait(60);
    EXPECT_EQ(ticks.size(), count) << "no tick after disabling";
}

// A kept phase ticks 300 ms after enabling; a restarted one would tick no
// sooner than 300 ms after the second call.
TEST_F(RecordingTimer, SettingTheSameIntervalOrEnablingAgainKeepsThePhase) {
    timer.SetInterval(300);
    timer.SetEnabled(true);
    QTest::qWait(150);
    timer.SetInterval(300);
    timer.SetEnabled(true);
    const qint64 again = clock.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 5000));
    EXPECT_GE(ticks.front(), 300);
    EXPECT_LT(ticks.front(), again + 300);
}

// The kernel counts the deadlines a busy thread missed: they give one tick,
// and the one after comes at the next deadline on the grid, not at once.
TEST_F(RecordingTimer, TicksMissedWhileBusyCollapseIntoOneAndTheGridStays) {
    timer.SetInterval(10);
    timer.OnTimer = [&](TObject&) {
        ticks.push_back(clock.elapsed());
        if (ticks.size() == 1) {
            std::this_thread::sleep_for(milliseconds(55));
        }
    };
    const qint64 enabled = clock.elapsed();
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 3; }, 5000));
    timer.SetEnabled(false);
    EXPECT_GE(ticks[1], ticks[0] + 55);
    // The deadlines lie just after enabled + 10k; the clock reads whole
    // milliseconds.
    const qint64 nextDeadline = enabled + ((ticks[1] - enabled) / 10 + 1) * 10;
    EXPECT_GE(ticks[2], nextDeadline - 1) << "a missed tick came again";
}

TEST_F(RecordingTimer, ANewIntervalWhileEnabledRestartsTheSchedule) {
    timer.SetInterval(300);
    timer.SetEnabled(true);
    QTest::qWait(150);
    timer.SetInterval(301);
    const qint64 changed = clock.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 5000));
    EXPECT_GE(ticks.front(), changed + 301 - 1); // the clock reads whole milliseconds
}

TEST_F(RecordingTimer, AnErrorInATickIsReportedAndTheTimerGoesOn) {
    const ReportedErrors reported;
    timer.OnTimer = [&](TObject&) {
        ticks.push_back(clock.elapsed());
        throw Exception("tick failed");
    };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 5000));
    EXPECT_TRUE(timer.Enabled());
    EXPECT_GE(reported.Messages().size(), 2u);
    EXPECT_EQ(reported.Messages().front(), "tick failed");
}

TEST_F(ManualTimer, WithoutATimerEnablingFailsAndTheTimerCountsAsEnabledWithoutTicking) {
    clock.SetRefusing(true);
    timer.SetInterval(5);
    try {
        timer.SetEnabled(true);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Not enough timers available");
    }
    EXPECT_TRUE(timer.Enabled());
    clock.Advance(milliseconds(50));
    EXPECT_TRUE(ticks.empty());

    clock.SetRefusing(false);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    timer.SetEnabled(true);
    clock.Advance(milliseconds(5));
    EXPECT_EQ(ticks.size(), 1u);
}
