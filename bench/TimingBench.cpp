// Playback timing: the real timer drives the real tick into a real preview.
// Prints each frame's error against its ideal time (start + k × period on the
// monotonic clock), the frame count against the ideal count, the CPU time per
// second of playback and the cost of one compose-and-show, with PASS/FAIL per
// target. A plain Qt precise timer runs the same tick as the baseline.
// Then the real main window plays at 5 ms beside the same window built from
// stock widgets (StockWindow.h), which composes the same frames on the
// toolkit's precise timer at the same interval: the baseline of the CPU
// targets. Both play shown and then minimised, with the CPU of all the
// process's threads from the scheduler's nanosecond counters; the real
// window once more with a check box toggled every 50 ms. A bare window that
// only repaints a 70 × 70 picture on a kernel timer stands beside them for
// scale.
//
// Usage: timing_bench [seconds at 5 ms, default 10]

#include "AllocationCount.h"
#include "BareRepaint.h"
#include "StockWindow.h"
#include "ThreadCpu.h"
#include "engine/FrameCompositor.h"
#include "engine/FrameSequencer.h"
#include "engine/FrameSlots.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TTimer.h"
#include "resources/Form1Data.h"
#include "ui/UAnime.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double CpuSeconds() {
    return static_cast<double>(ThreadCpuNs()) / 1e9;
}

// The player's components on a shown window: slots 1 to 4 ticked, each with
// a picture of another size, and the preview.
struct Player {
    TWinControl host{nullptr, nullptr};
    TImage* preview = Make<TImage>(&host, &host);
    TCSpinEdit* interval = Make<TCSpinEdit>(&host, &host);
    TTimer* timer = Make<TTimer>(&host);
    SequencerParts sequencer;

    Player() {
        host.SetBounds(0, 0, 700, 250);
        const int sizes[SlotCount] = {70, 32, 100, 200, 70, 70, 70, 70};
        for (int n = 1; n <= SlotCount; ++n) {
            auto* image = Make<TImage>(&host, &host);
            image->SetBounds(Form1Data().Slots[static_cast<std::size_t>(n - 1)].ImageLeft,
                             Form1Data().Slot.ImageTop, FrameSize, FrameSize);
            image->SetCenter(true);
            image->Picture().Assign(TBitmap(sizes[n - 1], sizes[n - 1] / 2 + 1));
            auto* box = Make<TCheckBox>(&host, &host);
            box->SetChecked(n <= 4);
            sequencer.Slots.Images[static_cast<std::size_t>(n - 1)] = image;
            sequencer.Slots.CheckBoxes[static_cast<std::size_t>(n - 1)] = box;
        }
        preview->SetBounds(300, 150, FrameSize, FrameSize);
        preview->SetCenter(true);
        interval->SetMinValue(5);
        interval->SetMaxValue(2000);
        interval->SetIncrement(5);
        sequencer.Timer = timer;
        sequencer.Interval = interval;
        sequencer.Preview = preview;
        SizeFrameBuf();
        host.WidgetForTest()->show();
    }
};

struct RunResult {
    double medianMs = 0;
    double p99Ms = 0;
    long frames = 0;
    long idealFrames = 0;
    double cpuPercent = 0;
    double allocationsPerFrame = 0;
};

void RunEventLoopUntil(Clock::time_point end) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(Ms(end - Clock::now())) + 1, Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

// Plays for `seconds` at `periodMs`; `start` begins the ticks, `stop` ends them.
RunResult Measure(int periodMs, double seconds, std::vector<Clock::time_point>& ticks,
                  const std::function<void()>& start, const std::function<void()>& stop) {
    QCoreApplication::processEvents(); // settle what the set-up left pending
    ticks.clear();
    ticks.reserve(static_cast<std::size_t>(seconds * 1000 / periodMs) + 16);
    const double cpuBefore = CpuSeconds();
    const long allocationsBefore = HeapAllocations();
    const Clock::time_point t0 = Clock::now();
    start();
    const auto length =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    RunEventLoopUntil(t0 + length + std::chrono::milliseconds(periodMs));
    stop();
    const double cpu = CpuSeconds() - cpuBefore;
    const long allocated = HeapAllocations() - allocationsBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();

    RunResult r;
    std::vector<double> errors;
    // A frame due by the end counts even when it comes a little late.
    const auto lastDue = t0 + length + std::chrono::milliseconds(periodMs) / 2;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        if (ticks[k] > lastDue) {
            break;
        }
        const auto ideal = t0 + std::chrono::milliseconds(periodMs * static_cast<long>(k + 1));
        errors.push_back(std::abs(Ms(ticks[k] - ideal)));
    }
    r.frames = static_cast<long>(errors.size());
    r.idealFrames = static_cast<long>(seconds * 1000 / periodMs);
    std::sort(errors.begin(), errors.end());
    if (!errors.empty()) {
        r.medianMs = errors[errors.size() / 2];
        r.p99Ms = errors[std::min(errors.size() - 1, errors.size() * 99 / 100)];
    }
    r.cpuPercent = 100.0 * cpu / wall;
    r.allocationsPerFrame = static_cast<double>(allocated) /
                            static_cast<double>(std::max<std::size_t>(1, ticks.size()));
    return r;
}

void Print(const char* label, int periodMs, double seconds, const RunResult& r) {
    const double countError = 100.0 * static_cast<double>(r.frames - r.idealFrames) /
                              static_cast<double>(std::max(1L, r.idealFrames));
    std::printf("%-10s %5d ms %5.1f s  median %.3f ms  p99 %.3f ms  frames %ld / %ld (%+.2f %%)  "
                "cpu %.2f %%  allocations/frame %.1f\n",
                label, periodMs, seconds, r.medianMs, r.p99Ms, r.frames, r.idealFrames, countError,
                r.cpuPercent, r.allocationsPerFrame);
}

int failures = 0;

void Verdict(bool pass, const std::string& what) {
    std::printf("%s  %s\n", pass ? "PASS" : "FAIL", what.c_str());
    failures += pass ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    const double longRun = argc > 1 ? std::atof(argv[1]) : 10.0;

    Player player;
    std::vector<Clock::time_point> ticks;
    player.timer->OnTimer = [&](TObject&) {
        ticks.push_back(Clock::now());
        AnimationTick(player.sequencer);
    };
    const auto playAt = [&](int periodMs, double seconds) {
        player.interval->SetValue(periodMs); // typed before Start is pressed
        return Measure(
            periodMs, seconds, ticks, [&] { StartAnimation(player.sequencer); },
            [&] { StopAnimation(player.sequencer); });
    };

    // Baseline: the toolkit's own precise repeating timer running the same tick.
    QTimer qtTimer;
    qtTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&qtTimer, &QTimer::timeout, [&] {
        ticks.push_back(Clock::now());
        AnimationTick(player.sequencer);
    });
    const auto baselineAt = [&](int periodMs, double seconds) {
        return Measure(
            periodMs, seconds, ticks,
            [&] {
                FrameNo = 1;
                qtTimer.start(periodMs);
            },
            [&] { qtTimer.stop(); });
    };

    // What waking the event loop 200 times a second costs by itself here.
    TTimer idle(nullptr);
    idle.OnTimer = [&](TObject&) {
        ticks.push_back(Clock::now());
    };
    idle.SetInterval(5);
    const RunResult idle5 = Measure(
        5, 3.0, ticks, [&] { idle.SetEnabled(true); }, [&] { idle.SetEnabled(false); });

    std::printf("timer      period   length  error against start + k x period\n");
    Print("empty tick", 5, 3.0, idle5);
    const RunResult base5 = baselineAt(5, 3.0);
    Print("Qt precise", 5, 3.0, base5);
    const RunResult at5 = playAt(5, longRun);
    Print("TTimer", 5, longRun, at5);
    const RunResult at20 = playAt(20, 3.0);
    Print("TTimer", 20, 3.0, at20);
    const RunResult at300 = playAt(300, 3.0);
    Print("TTimer", 300, 3.0, at300);
    std::printf("TTimer / Qt precise at 5 ms: median error x %.2f, p99 error x %.2f\n",
                at5.medianMs / std::max(base5.medianMs, 1e-6),
                at5.p99Ms / std::max(base5.p99Ms, 1e-6));

    // One compose-and-show: a 100 × 51 picture centred and cropped. The
    // preview paints itself as its picture changes; hidden here, it skips
    // that, so this counts the frame's own work and the next line the paint.
    TImage& slot = *player.sequencer.Slots.Images[2];
    player.preview->SetVisible(false);
    ComposeAndShow(slot, *player.preview);
    constexpr int Rounds = 200000;
    const long allocationsBefore = HeapAllocations();
    const Clock::time_point c0 = Clock::now();
    for (int i = 0; i < Rounds; ++i) {
        ComposeAndShow(slot, *player.preview);
    }
    const double composeUs = Ms(Clock::now() - c0) * 1000.0 / Rounds;
    const double allocationsPerCompose =
        static_cast<double>(HeapAllocations() - allocationsBefore) / Rounds;
    std::printf("compose and show: %.3f us each, %.4f heap allocations each\n", composeUs,
                allocationsPerCompose);

    // The same with the preview shown, so painted and flushed at once as in
    // every tick: the whole frame's work, on warm caches.
    player.preview->SetVisible(true);
    const Clock::time_point p0 = Clock::now();
    for (int i = 0; i < Rounds / 10; ++i) {
        ComposeAndShow(slot, *player.preview);
    }
    const double frameUs = Ms(Clock::now() - p0) * 1000.0 / (Rounds / 10);
    std::printf("compose, paint and flush: %.3f us each (%.2f %% of one core at 200 frames/s)\n",
                frameUs, frameUs * 200 / 1e4);

    // ---- The real window playing at 5 ms beside the bare 70 × 70 repaint ----
    player.host.WidgetForTest()->hide();
    TApplication application;
    int noArgs = 0;
    application.Initialize(noArgs, nullptr);
    application.SetTitle("Кадролёт");
    application.CreateForm(Form1);
    Form1->Tim_Interval->OnTimer = [&](TObject& sender) {
        ticks.push_back(Clock::now());
        Form1->Tim_IntervalTimer(sender);
    };
    TTimer toggler(nullptr);
    toggler.SetInterval(50);
    toggler.OnTimer = [&](TObject&) {
        Form1->CheckBox8->SetChecked(!Form1->CheckBox8->Checked());
    };
    BareRepaint bare;
    StockWindow stock;
    QWidget& formWindow = *Form1->WidgetForTest();
    QWidget* const windows[] = {&formWindow, &stock.Window(), &bare.Window()};

    // Shows one of the windows, normal or minimised, and hides the others;
    // true when the shown one ends up exposed (drawn on screen).
    const auto showOnly = [&](QWidget& shown, bool minimised) {
        for (QWidget* other : windows) {
            if (other != &shown) {
                other->hide();
            }
        }
        if (minimised) {
            shown.showMinimized();
        } else {
            shown.showNormal();
        }
        const Clock::time_point end = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (shown.windowHandle() != nullptr && shown.windowHandle()->isExposed() != minimised) {
                break;
            }
        }
        RunEventLoopUntil(Clock::now() + std::chrono::milliseconds(200)); // settle
        return shown.windowHandle() != nullptr && shown.windowHandle()->isExposed();
    };
    // Minimised, a run costs well under 1 % of a core: shorter runs than
    // this scatter by a third on a shared machine.
    const double windowRun = longRun / 2;
    const auto playForm = [&](bool toggled) {
        Form1->Interval->SetValue(5);
        return Measure(
            5, windowRun, ticks,
            [&] {
                Form1->BStartClick(*Form1->BStart);
                toggler.SetEnabled(toggled);
            },
            [&] {
                toggler.SetEnabled(false);
                Form1->BStopClick(*Form1->BStop);
            });
    };
    const auto playBare = [&] {
        return Measure(
            5, windowRun, ticks, [&] { bare.Start(5, [&] { ticks.push_back(Clock::now()); }); },
            [&] { bare.Stop(); });
    };
    const auto playStock = [&] {
        return Measure(
            5, windowRun, ticks, [&] { stock.Start(5, [&] { ticks.push_back(Clock::now()); }); },
            [&] { stock.Stop(); });
    };
    std::printf("\nthe real window at 5 ms beside the stock-widget window and a bare window "
                "repainting 70 x 70 (%s platform)\n",
                QGuiApplication::platformName().toUtf8().constData());
    // Five rounds: the median then stands against two runs that a neighbour
    // on the machine slowed.
    constexpr int WindowRounds = 5;
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (const bool minimised : {false, true}) {
        const char* state = minimised ? "minimised" : "mapped";
        // The four runs take turns, each round starting with another, so
        // that a change of load between runs reaches every side.
        std::vector<double> stockCpu, bareCpu, oursCpu, toggledCpu, medians, p99s;
        bool stockExposed = false;
        bool formExposed = false;
        for (int round = 0; round < WindowRounds; ++round) {
            for (int turn = 0; turn < 4; ++turn) {
                switch ((round + turn) % 4) {
                case 0: {
                    showOnly(bare.Window(), minimised);
                    const RunResult r = playBare();
                    Print("bare", 5, windowRun, r);
                    bareCpu.push_back(r.cpuPercent);
                    break;
                }
                case 1: {
                    stockExposed = showOnly(stock.Window(), minimised);
                    const RunResult r = playStock();
                    Print("stock", 5, windowRun, r);
                    stockCpu.push_back(r.cpuPercent);
                    break;
                }
                default: {
                    const bool toggled = (round + turn) % 4 == 3;
                    formExposed = showOnly(formWindow, minimised);
                    const RunResult r = playForm(toggled);
                    Print(toggled ? "+ toggles" : "window", 5, windowRun, r);
                    (toggled ? toggledCpu : oursCpu).push_back(r.cpuPercent);
                    medians.push_back(r.medianMs);
                    p99s.push_back(r.p99Ms);
                    break;
                }
                }
            }
        }
        const double stockMedian = median(stockCpu);
        const double bareMedian = median(bareCpu);
        const double oursMedian = median(oursCpu);
        const double toggledMedian = median(toggledCpu);
        std::printf("%s (exposed: window %s, stock %s), medians of %d runs: CPU window %.2f %%, "
                    "stock window %.2f %%, window / stock x %.2f; bare repaint %.2f %% "
                    "(window / bare x %.2f); toggled %.2f %%, x %.2f of the window\n",
                    state, formExposed ? "yes" : "no", stockExposed ? "yes" : "no", WindowRounds,
                    oursMedian, stockMedian, oursMedian / std::max(stockMedian, 1e-6), bareMedian,
                    oursMedian / std::max(bareMedian, 1e-6), toggledMedian,
                    toggledMedian / std::max(oursMedian, 1e-6));
        {
            // What one tick costs by itself here, with no event loop around it.
            showOnly(formWindow, minimised);
            Form1->Interval->SetValue(5);
            Form1->BStartClick(*Form1->BStart);
            constexpr int Ticks = 20000;
            const std::uint64_t before = ThreadCpuNs();
            for (int i = 0; i < Ticks; ++i) {
                Form1->Tim_IntervalTimer(*Form1->Tim_Interval);
            }
            const double tickUs = static_cast<double>(ThreadCpuNs() - before) / Ticks / 1000.0;
            Form1->BStopClick(*Form1->BStop);
            std::printf("one tick of the window (%s): %.2f us of CPU\n", state, tickUs);
        }
        const std::string when = std::string(" (") + state + ")";
        Verdict(oursMedian <= stockMedian,
                "window CPU at 5 ms no more than the stock-widget window's" + when);
        Verdict(oursMedian < 2.0, "window CPU at 5 ms under 2 % of one core" + when);
        Verdict(toggledMedian <= 1.5 * oursMedian,
                "with a box toggled every 50 ms within 1.5 x of that" + when);
        Verdict(median(medians) < 0.2, "window median error under 0.2 ms" + when);
        Verdict(median(p99s) < 1.0, "window p99 error under 1 ms (median run)" + when);
    }
    std::printf("\n");

    const double countError = 100.0 * std::abs(static_cast<double>(at5.frames - at5.idealFrames)) /
                              static_cast<double>(std::max(1L, at5.idealFrames));
    Verdict(at5.medianMs < 0.2, "median error at 5 ms under 0.2 ms");
    Verdict(at5.p99Ms < 1.0, "p99 error at 5 ms under 1 ms");
    char countTarget[96];
    std::snprintf(countTarget, sizeof countTarget,
                  "frame count at 5 ms within 0.2 %% of ideal over %.0f s", longRun);
    Verdict(countError <= 0.2, countTarget);
    std::printf("CPU at 5 ms: %.2f %% of one core, of which %.2f %% is the bare event loop "
                "waking (x %.2f)\n",
                at5.cpuPercent, idle5.cpuPercent,
                at5.cpuPercent / std::max(idle5.cpuPercent, 1e-6));
    Verdict(at5.cpuPercent < 2.0, "CPU at 5 ms under 2 % of one core");
    Verdict(composeUs < 20.0, "one compose-and-show under 20 us");
    Verdict(allocationsPerCompose < 0.001, "no heap allocation per compose-and-show");
    return failures == 0 ? 0 : 1;
}
