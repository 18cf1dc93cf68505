#include "platform/controls/EventDispatch.h"
#include "platform/controls/TTimer.h"
#include "platform/graphics/Exception.h"

#include <QElapsedTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    ~RecordingTimer() override {
        TTimer::SetStartFailureForTests(false);
        SetErrorReporter(nullptr);
    }
};

} // namespace

TEST_F(RecordingTimer, DisabledTimerNeverFires) {
    timer.SetInterval(5);
    timer.FireForTests();
    QTest::qWait(50);
    EXPECT_TRUE(ticks.empty());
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

// The schedule is checked with wide margins: a kept phase ticks at 300 ms,
// a restarted one at 450 ms.
TEST_F(RecordingTimer, SettingTheSameIntervalOrEnablingAgainKeepsThePhase) {
    timer.SetInterval(300);
    timer.SetEnabled(true);
    QTest::qWait(150);
    timer.SetInterval(300);
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 5000));
    EXPECT_GE(ticks.front(), 300);
    EXPECT_LT(ticks.front(), 420);
}

TEST_F(RecordingTimer, ANewIntervalWhileEnabledRestartsTheSchedule) {
    timer.SetInterval(300);
    timer.SetEnabled(true);
    QTest::qWait(150);
    timer.SetInterval(301);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 5000));
    EXPECT_GE(ticks.front(), 150 + 301);
}

TEST_F(RecordingTimer, AnErrorInATickIsReportedAndTheTimerGoesOn) {
    std::vector<std::string> reported;
    SetErrorReporter([&](const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const Exception& ex) {
            reported.push_back(ex.Message());
        }
    });
    timer.OnTimer = [&](TObject&) {
        ticks.push_back(clock.elapsed());
        throw Exception("tick failed");
    };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 5000));
    EXPECT_TRUE(timer.Enabled());
    EXPECT_GE(reported.size(), 2u);
    EXPECT_EQ(reported.front(), "tick failed");
}

TEST_F(RecordingTimer, WithoutATimerEnablingFailsAndTheTimerCountsAsEnabledWithoutTicking) {
    TTimer::SetStartFailureForTests(true);
    timer.SetInterval(5);
    try {
        timer.SetEnabled(true);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Not enough timers available");
    }
    EXPECT_TRUE(timer.Enabled());
    QTest::qWait(50);
    EXPECT_TRUE(ticks.empty());

    TTimer::SetStartFailureForTests(false);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 5000));
}
