#include "EngineWindow.h"
#include "platform/graphics/Exception.h"

#include <QElapsedTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Slot N holds a flat picture of its own colour, so the preview tells which
// slot it shows.
TColor SlotColor(int n) {
    return RGB(static_cast<std::uint8_t>(20 * n), 50, 200);
}

struct Sequencer : ::testing::Test, EngineWindow {
    Sequencer() {
        for (int n = 1; n <= SlotCount; ++n) {
            Slot(n).Picture().Assign(Flat(FrameSize, FrameSize, SlotColor(n)));
        }
    }

    // The slot whose picture the preview shows; 0 before any frame.
    int Shown() const {
        if (preview->Picture().Empty()) {
            return 0;
        }
        const TPixel p = preview->Picture().Bitmap().Pixel(35, 35);
        for (int n = 1; n <= SlotCount; ++n) {
            if (p == PixelOf(SlotColor(n))) {
                return n;
            }
        }
        return -1;
    }

    bool Playing() const { return timer->Enabled(); }
};

// A play script, one step per word:
//   S start, X stop, +N / -N tick / untick slot N,
//   N a tick that shows slot N and keeps playing,
//   . a tick that finds no slot: it stops, draws nothing and rewinds to 1,
//   _ no tick comes, since the animation is stopped.
struct ScriptCase {
    const char* Name;
    const char* ticked; // "11110000": slots 1 to 8
    const char* script;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) {
        *os << c.Name << ": " << c.script;
    }
};

class SequencerScript : public Sequencer, public ::testing::WithParamInterface<ScriptCase> {};

} // namespace

TEST_P(SequencerScript, ShowsTheEnabledSlotsInCyclicOrder) {
    const ScriptCase& c = GetParam();
    for (int n = 1; n <= SlotCount; ++n) {
        Box(n).SetChecked(c.ticked[n - 1] == '1');
    }
    std::istringstream words(c.script);
    std::string step;
    while (words >> step) {
        SCOPED_TRACE("step " + step);
        const int before = Shown();
        if (step == "S") {
            StartAnimation(sequencer);
            EXPECT_TRUE(Playing());
            EXPECT_FALSE(interval->Enabled());
        } else if (step == "X") {
            StopAnimation(sequencer);
            EXPECT_FALSE(Playing());
            EXPECT_TRUE(interval->Enabled());
        } else if (step[0] == '+' || step[0] == '-') {
            Box(std::stoi(step.substr(1))).SetChecked(step[0] == '+');
        } else if (step == ".") {
            NextTick();
            EXPECT_FALSE(Playing());
            EXPECT_TRUE(interval->Enabled());
            EXPECT_EQ(Shown(), before) << "the preview keeps the last frame";
            EXPECT_EQ(FrameNo, 1);
        } else if (step == "_") {
            NextTick();
            EXPECT_EQ(Shown(), before);
        } else {
            NextTick();
            EXPECT_EQ(Shown(), std::stoi(step));
            EXPECT_EQ(CurImage, &Slot(std::stoi(step)));
            EXPECT_TRUE(Playing());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plays, SequencerScript,
    ::testing::Values(ScriptCase{"initial_slots_loop", "11110000", "S 1 2 3 4 1 2"},
                      ScriptCase{"none_enabled_stops_after_one_period", "00000000", "S . _"},
                      ScriptCase{"only_slot_5", "00001000", "S 5 5 5"},
                      ScriptCase{"last_slots_wrap", "00000011", "S 7 8 7"},
                      ScriptCase{"unticking_the_next_slot_wraps_to_1", "11110000", "S 1 2 3 -4 1"},
                      ScriptCase{"ticking_a_later_slot_during_play", "11100000", "S 1 2 3 +7 7 1"},
                      ScriptCase{"unticking_all_stops_without_drawing", "11110000",
                                 "S 1 2 -1 -2 -3 -4 . _"},
                      ScriptCase{"start_while_playing_rewinds", "11110000", "S 1 2 S 1 2"},
                      ScriptCase{"stop_then_start_restarts_at_1", "11110000", "S 1 2 X _ S 1"},
                      ScriptCase{"stop_when_stopped_is_harmless", "11110000", "X _ S 1"},
                      ScriptCase{"ticking_while_stopped_counts_at_start", "00000000", "+3 S 3 3"}),
    [](const auto& row) { return row.param.Name; });

TEST_F(Sequencer, StartTakesThePeriodFromTheFieldAndStopLeavesTheFrame) {
    interval->SetValue(2000);
    StartAnimation(sequencer);
    EXPECT_EQ(timer->Interval(), 2000);
    NextTick();
    StopAnimation(sequencer);
    EXPECT_EQ(FrameNo, 2);
    EXPECT_EQ(CurImage, &Slot(1));
    EXPECT_EQ(Shown(), 1);
}

TEST_F(Sequencer, WithoutATimerStartFailsAndCountsAsPlayingUntilStop) {
    clock.SetRefusing(true);
    try {
        StartAnimation(sequencer);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Not enough timers available");
    }
    clock.SetRefusing(false);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(interval->Enabled()) << "the field stays enabled";
    const TBitmap before = Slot(1).Picture().Bitmap();
    QTest::mouseClick(Slot(1).WidgetForTest(), Qt::RightButton);
    EXPECT_EQ(Slot(1).Picture().Bitmap(), before) << "slot edits are refused";
    StopAnimation(sequencer);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(interval->Enabled());
}

TEST_F(Sequencer, TheRealTimerPlaysTheSlotsInOrder) {
    UseTimer(*Make<TTimer>(&host));
    std::vector<int> shown;
    timer->OnTimer = [&](TObject&) {
        AnimationTick(sequencer);
        shown.push_back(Shown());
    };
    interval->SetValue(5);
    StartAnimation(sequencer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 6; }, 5000));
    StopAnimation(sequencer);
    shown.resize(6);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 1, 2}));
}

// Start again while playing: the next tick still comes on the first Start's
// schedule, and shows slot 1.
TEST_F(Sequencer, StartWhilePlayingKeepsTheTimersPhase) {
    UseTimer(*Make<TTimer>(&host));
    QElapsedTimer elapsed;
    interval->SetValue(300);
    elapsed.start();
    StartAnimation(sequencer);
    timer->OnTimer(*timer); // a tick as the timer gives it: slot 1 shown, the next would show 2
    qint64 firstTick = -1;
    timer->OnTimer = [&](TObject&) {
        if (firstTick < 0) {
            firstTick = elapsed.elapsed();
            AnimationTick(sequencer);
        }
    };
    QTest::qWait(150);
    const qint64 again = elapsed.elapsed();
    StartAnimation(sequencer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstTick >= 0; }, 5000));
    EXPECT_LT(firstTick, again + 300);
    EXPECT_EQ(Shown(), 1);
    StopAnimation(sequencer);
}
