/*
 * Drives the main window through its widgets, with clicks and keys as a user gives them, and
 * checks the painted pixels, the focus, the fonts, the hints and the timer. The base fixture
 * starts an application and creates the form. A variant puts the timer on a clock that the test
 * moves, so played frames don't depend on real time. Tests that need focus, visibility or paints
 * call ShowActive first. The last test runs the event loop itself and then destroys the
 * application to check what the exit frees.
 */
#include "engine/FrameCompositor.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPanel.h"
#include "platform/controls/TStatusBar.h"
#include "platform/controls/TTimer.h"
#include "resources/PlaceholderPicture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestPictures.h"
#include "tests/ui/StartedApplication.h"
#include "ui/UAnime.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// qRgb sets the alpha to 255, so the result compares directly with ShownPixel.
QRgb Rgb(TColor c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// What a control shows at (x, y), as painted on screen.
QRgb ShownPixel(const TControl& control, int x, int y) {
    // grab paints the widget into a pixmap, and the mask forces full alpha to match Rgb. The
    // coordinates are pixels of that image, which equal widget coordinates at a display scale of
    // 1.
    return control.WidgetForTest()->grab().toImage().pixel(x, y) | 0xFF000000u;
}

// The program as it starts: an application with its title and the main
// window created from the form data.
struct MainWindow : ::testing::Test {
    // Declared before app and so destroyed after it: the application's timer can rely on the clock
    // to its end.
    ManualClock clock; // the timer's, when the test asks for it
    // Held by pointer so that a test can destroy the application halfway and look at what is left.
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    TForm1* form = nullptr;

    MainWindow()
        : MainWindow(false) {}

    explicit MainWindow(bool onManualClock) {
        if (onManualClock) {
            // The clock goes in before the form, and with it the form's timer, is created.
            app->SetTimerClock(clock);
        }
        StartApplication(*app);
        app->SetTitle("Кадролёт");
        app->CreateForm(form);
    }

    // Activation arrives later from the window system, so wait for it: keyboard focus needs an
    // active window. A failure is noted but doesn't end the test.
    void ShowActive() const {
        form->Show();
        form->WidgetForTest()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->WidgetForTest()));
    }

    // The component names of the widgets, for readable failures.
    std::map<const QWidget*, std::string> Names() const {
        std::map<const QWidget*, std::string> names;
        const std::vector<std::pair<const TControl*, std::string>> named{
            {form->CheckBox1, "CheckBox1"}, {form->CheckBox2, "CheckBox2"},
            {form->CheckBox3, "CheckBox3"}, {form->CheckBox4, "CheckBox4"},
            {form->CheckBox5, "CheckBox5"}, {form->CheckBox6, "CheckBox6"},
            {form->CheckBox7, "CheckBox7"}, {form->CheckBox8, "CheckBox8"},
            {form->Interval, "Interval"},   {form->BStart, "BStart"},
            {form->BStop, "BStop"},         {form->Image1, "Image1"},
            {form->Image2, "Image2"},       {form->Image3, "Image3"},
            {form->Image4, "Image4"},       {form->Image5, "Image5"},
            {form->Image6, "Image6"},       {form->Image7, "Image7"},
            {form->Image8, "Image8"},       {form->Anime, "Anime"},
        };
        // Keyed by widget, because Qt reports focus and tool tips by widget and knows nothing of
        // the form's members.
        for (const auto& [control, name] : named) {
            names[control->WidgetForTest()] = name;
        }
        return names;
    }

    // A widget outside the list comes back as its class in parentheses, such as "(QLineEdit)", so
    // a surprise is readable in a failure. The pointer must not be null.
    std::string NameOf(const QWidget* w) const {
        const auto names = Names();
        const auto found = names.find(w);
        return found == names.end() ? std::string("(") + w->metaObject()->className() + ")"
                                    : found->second;
    }

    // Reads the line edit inside the field, whose text can differ from Value() while typing is
    // unfinished.
    QString IntervalText() const {
        return form->Interval->WidgetForTest()->findChild<QLineEdit*>()->text();
    }

    // Ctrl+A selects the old text so that the typed keys replace it; otherwise they would be added
    // to the 300 already there. Enter is not pressed, so the text is still unsettled when this
    // returns.
    void TypeInterval(const std::string& text) const {
        QWidget* field = form->Interval->WidgetForTest();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromStdString(text));
    }
};

// The main window whose timer ticks when the test moves its clock.
struct MainWindowOnManualClock : MainWindow {
    MainWindowOnManualClock()
        : MainWindow(true) {}

    // Moves the clock by the timer's current period, 300 ms unless the test changed it, which
    // makes one tick due.
    void NextTick() { clock.Advance(std::chrono::milliseconds(form->Tim_Interval->Interval())); }
};

} // namespace

TEST_F(MainWindow, HasItsCaptionAndAFixedClientAreaWithoutMaximise) {
    ShowActive();
    const QWidget* w = form->WidgetForTest();
    EXPECT_EQ(w->windowTitle().toStdString(), "Кадролёт. Версия 1.0");
    EXPECT_EQ(w->size(), QSize(665, 312));
    EXPECT_EQ(w->minimumSize(), QSize(665, 312));
    EXPECT_EQ(w->maximumSize(), QSize(665, 312));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QList<QSize> iconSizes;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        iconSizes.push_back(QSize(side, side));
    }
    // Compared as a list, so the order of the sizes counts too.
    EXPECT_EQ(w->windowIcon().availableSizes(), iconSizes);
    // The equal minimum and maximum hold the size, so asking for 800 by 400 must change nothing.
    form->WidgetForTest()->resize(800, 400);
    EXPECT_EQ(w->size(), QSize(665, 312));
    const QPoint screenCentre = w->screen()->availableGeometry().center();
    // Up to the width of a window frame off, which the frame may add.
    EXPECT_LE((w->geometry().center() - screenCentre).manhattanLength(), 10) << "centred";
}

// There are 11 stops: eight check boxes, the interval and two buttons. Eleven presses of Tab from
// the first therefore end on it again, which proves that the order wraps round.
TEST_F(MainWindow, TabGoesThroughTheCheckBoxesThenIntervalStartAndStop) {
    ShowActive();
    form->CheckBox1->WidgetForTest()->setFocus();
    std::vector<std::string> visited{NameOf(QApplication::focusWidget())};
    for (int i = 0; i < 11; ++i) {
        // Each key goes to whichever widget has the focus now, so the walk follows the window's
        // own order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(NameOf(QApplication::focusWidget()));
    }
    const std::vector<std::string> expected{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                            "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox8",
                                            "Interval",  "BStart",    "BStop",     "CheckBox1"};
    EXPECT_EQ(visited, expected);
}

// Making the window leaves the application's font alone: whatever the
// toolkit shows of its own keeps the default font, an application font set
// later still reaches it, and the window's controls inherit the window's.
TEST_F(MainWindow, LeavesTheApplicationFontToTheToolkit) {
    const auto text = [](const QFont& font) {
        return font.toString().toStdString();
    };
    const std::string standard = text(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const std::string windowFont = text(form->WidgetForTest()->font());
    // If the two fonts were equal, the checks below couldn't tell a leaked window font from the
    // default.
    ASSERT_NE(windowFont, standard);
    EXPECT_EQ(text(QGuiApplication::font()), standard);

    QWidget window;
    QWidget child(&window);
    QMessageBox box;
    QFileDialog dialog;
    QLineEdit nameField(&dialog);
    QMenu menu;
    const std::vector<std::pair<const char*, QWidget*>> toolkits{
        {"window", &window},      {"its child", &child},         {"message box", &box},
        {"file dialog", &dialog}, {"its line edit", &nameField}, {"menu", &menu},
    };
    for (const auto& [name, w] : toolkits) {
        w->ensurePolished(); // as showing it does
        EXPECT_EQ(text(w->font()), standard) << name;
    }
    EXPECT_EQ(text(QToolTip::font()), standard);

    // A plain widget placed inside the form must take the window's font, not the application's.
    QWidget inForm(form->WidgetForTest());
    EXPECT_EQ(text(inForm.font()), windowFont);

    const QFont before = QApplication::font();
    QFont chosen = before;
    chosen.setPixelSize(31);
    QApplication::setFont(chosen);
    QWidget later;
    later.ensurePolished();
    const std::string laterFont = text(later.font());
    // The application font is global and outlives this test, so it is put back once the result has
    // been read.
    QApplication::setFont(before);
    EXPECT_EQ(laterFont, text(chosen));
}

// Collects the non-empty tool tips from all widgets below the form. Comparing whole maps makes an
// extra hint fail as well as a missing one.
TEST_F(MainWindow, HintsShowOnTheSlotImagesPreviewButtonsAndIntervalOnly) {
    std::map<std::string, std::string> hints;
    for (const QWidget* w : form->WidgetForTest()->findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) {
            hints[NameOf(w)] = w->toolTip().toStdString();
        }
    }
    const std::string slotHint = "Щелкни, что бы загрузить картинку";
    const std::map<std::string, std::string> expected{
        {"Image1", slotHint},
        {"Image2", slotHint},
        {"Image3", slotHint},
        {"Image4", slotHint},
        {"Image5", slotHint},
        {"Image6", slotHint},
        {"Image7", slotHint},
        {"Image8", slotHint},
        {"Anime", "Здесь Ваша картинка оживает :-)"},
        {"BStart", "Нажми, что бы запустить анимацию!"},
        {"BStop", "Нажми, что бы остановить анимацию!"},
        {"Interval", "Интервал: 1000 = 1секунде"},
    };
    EXPECT_EQ(hints, expected);
}

// The window has to be shown first: until then every child reports itself invisible, and the
// checks on the hidden panel would prove nothing.
TEST_F(MainWindow, StartsWithPlaceholderSlotsOneToFourTickedAndTheHiddenPanelNeverShown) {
    ShowActive();
    const FrameSlots frameSlots = form->Slots();
    for (int n = 1; n <= SlotCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // The middle and the bottom left corner of the 70 pixel picture are both probed, so a
        // placeholder that doesn't reach the edge fails.
        EXPECT_EQ(ShownPixel(*frameSlots.Images[i], 35, 35), Rgb(PlaceholderColor)) << "slot " << n;
        EXPECT_EQ(ShownPixel(*frameSlots.Images[i], 0, 69), Rgb(PlaceholderColor)) << "slot " << n;
        EXPECT_EQ(frameSlots.CheckBoxes[i]->Checked(), n <= 4) << "slot " << n;
    }
    EXPECT_FALSE(form->PanelFon->WidgetForTest()->isVisible());
    EXPECT_FALSE(form->Im_Fon->WidgetForTest()->isVisible());
    EXPECT_FALSE(form->Tim_Interval->Enabled());
    EXPECT_EQ(form->Interval->Value(), 300);
    EXPECT_TRUE(form->Anime->Picture().Empty());
}

// Each panel begins where the one before ends. The last runs from 530 to the client width of 665,
// so it is 135 wide.
TEST_F(MainWindow, StatusBarPanelsFollowOneAnotherAndTheLastReachesTheRightEdge) {
    const TStatusBar& bar = *form->StatusBar1;
    const std::vector<TRect> expected{Rect(0, 0, 210, 19), Rect(210, 0, 360, 19),
                                      Rect(360, 0, 530, 19), Rect(530, 0, 665, 19)};
    ASSERT_EQ(bar.Panels().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bar.PanelRect(i), expected[i]) << "panel " << i + 1;
    }
    EXPECT_EQ(bar.Panels()[3].Text, "Апрель 2003г");
}

// All slots start red and a right click puts back the placeholder. After the click on slot 3,
// slots 1 to 3 must hold the placeholder and 4 to 8 must still be red, so a press credited to
// another slot shows up at once.
TEST_F(MainWindow, EachSlotImageSendsItsOwnPressToTheSlotHandler) {
    ShowActive();
    const FrameSlots frameSlots = form->Slots();
    const TBitmap red = Flat(70, 70, clRed);
    for (TImage* image : frameSlots.Images) {
        image->Picture().Assign(red);
    }
    for (std::size_t reset = 0; reset < frameSlots.Images.size(); ++reset) {
        QTest::mouseClick(frameSlots.Images[reset]->WidgetForTest(), Qt::RightButton);
        for (std::size_t i = 0; i < frameSlots.Images.size(); ++i) {
            const TPixel expected = PixelOf(i <= reset ? PlaceholderColor : clRed);
            EXPECT_EQ(frameSlots.Images[i]->Picture().Bitmap().Pixel(10, 10), expected)
                << "after the press on slot " << reset + 1 << ", slot " << i + 1;
        }
    }
}

// Slots 1 to 4 are ticked at the start, so the first tick shows slot 1's placeholder and the
// second shows slot 2. Slot 2 is made white to tell the two frames apart. The interval field is
// locked for as long as the timer runs.
TEST_F(MainWindowOnManualClock, StartPlaysInThePreviewAndStopUnlocksTheField) {
    ShowActive();
    form->Image2->Picture().Assign(TBitmap(70, 70)); // white, unlike the placeholder
    QTest::mouseClick(form->BStart->WidgetForTest(), Qt::LeftButton);
    EXPECT_TRUE(form->Tim_Interval->Enabled());
    EXPECT_FALSE(form->Interval->Enabled());
    NextTick();
    EXPECT_EQ(ShownPixel(*form->Anime, 35, 35), Rgb(PlaceholderColor));
    NextTick();
    EXPECT_EQ(ShownPixel(*form->Anime, 35, 35), Rgb(clWhite));
    QTest::mouseClick(form->BStop->WidgetForTest(), Qt::LeftButton);
    EXPECT_FALSE(form->Tim_Interval->Enabled());
    EXPECT_TRUE(form->Interval->Enabled());
    EXPECT_EQ(ShownPixel(*form->Anime, 35, 35), Rgb(clWhite)) << "the last frame stays";
}

namespace {

// Notes, at each paint of a control, the colour its picture then holds at
// (x, y): what that paint puts on the screen.
class PaintRecorder : public QObject {
public:
    // Starts listening at once. Qt drops the filter when the recorder is destroyed, but the image
    // must live at least as long as the recorder.
    PaintRecorder(TImage& image, int x, int y)
        : image_(image)
        , x_(x)
        , y_(y) {
        image_.WidgetForTest()->installEventFilter(this);
    }

    // One entry per paint, so its length is the number of paints and not just the colours seen.
    std::vector<TPixel> painted;

protected:
    // A filter sees the event before the widget does, so the colour read here is that of the
    // picture about to be drawn.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted.push_back(image_.Picture().Bitmap().Pixel(x_, y_));
        }
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }

private:
    TImage& image_;
    int x_;
    int y_;
};

} // namespace

// The first tick creates the preview's picture before copying the frame into
// it; the screen must never show that blank picture in between.
TEST_F(MainWindowOnManualClock, EachTickPaintsThePreviewOnceWithItsFrame) {
    ShowActive();
    QTest::mouseClick(form->BStart->WidgetForTest(), Qt::LeftButton);
    // Installed after the click on Start, so paints delivered before then are not counted.
    PaintRecorder recorder(*form->Anime, 35, 35);
    NextTick();
    // Paint requests can wait in the event queue, so they are delivered before the list is read.
    QApplication::processEvents();
    // The one-entry list checks two things: a single paint took place, and it showed the frame's
    // colour rather than a blank picture.
    EXPECT_EQ(recorder.painted, std::vector<TPixel>{PixelOf(PlaceholderColor)}) << "first frame";
    // Slot 2 holds the same placeholder as slot 1, so only a cleared list shows that the second
    // tick painted once by itself.
    recorder.painted.clear();
    NextTick();
    QApplication::processEvents();
    EXPECT_EQ(recorder.painted, std::vector<TPixel>{PixelOf(PlaceholderColor)}) << "second frame";
}

namespace {

// The text typed, the timer period in milliseconds it must lead to, and the text the field must
// then show.
struct IntervalCase {
    const char* Name;
    const char* typed;
    int period;
    const char* shownAfterStart;
    friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.Name; }
};

class IntervalAtStart : public MainWindow, public ::testing::WithParamInterface<IntervalCase> {};

} // namespace

// Nothing but the click on Start settles the typed text. With a range of 5 to 2000, "2500" becomes
// 2000 and "3" becomes 5; "abc" also gives 5 and does not fall back to the earlier 300. The timer
// and the field must agree on the result.
TEST_P(IntervalAtStart, StartPlaysAtTheSettledValue) {
    const IntervalCase& c = GetParam();
    ShowActive();
    TypeInterval(c.typed);
    QTest::mouseClick(form->BStart->WidgetForTest(), Qt::LeftButton);
    EXPECT_TRUE(form->Tim_Interval->Enabled());
    EXPECT_EQ(form->Tim_Interval->Interval(), c.period);
    EXPECT_EQ(IntervalText().toStdString(), c.shownAfterStart);
}

INSTANTIATE_TEST_SUITE_P(Texts, IntervalAtStart,
                         ::testing::Values(IntervalCase{"above_range", "2500", 2000, "2000"},
                                           IntervalCase{"below_range", "3", 5, "5"},
                                           IntervalCase{"not_a_number", "abc", 5, "5"},
                                           IntervalCase{"in_range", "1000", 1000, "1000"}),
                         [](const auto& row) { return row.param.Name; });

// Uses the ordinary clock and event loop: playing starts at 5 ms a frame and the window closes at
// about 100 ms, which leaves time for several ticks.
TEST_F(MainWindow, ClosingWhilePlayingEndsTheLoopAndFreesTheBuffer) {
    // A zero delay only queues the call; it runs once Run has started the loop below.
    QTimer::singleShot(0, [this] {
        TypeInterval("5");
        QTest::mouseClick(form->BStart->WidgetForTest(), Qt::LeftButton);
    });
    // Close once a few frames have played.
    QTimer::singleShot(100, [this] {
        // Proves that the window is closed during play, not after the timer has already stopped.
        EXPECT_TRUE(form->Tim_Interval->Enabled());
        form->Close();
    });
    // Returns only when closing the window ends the loop, even though the timer was still running.
    app->Run();
    // Closing hides the form but doesn't destroy it, so it can still be read here. After the reset
    // below, form points at nothing valid and must not be used.
    EXPECT_FALSE(form->Anime->Picture().Empty()) << "frames were shown";
    EXPECT_FALSE(form->WidgetForTest()->isVisible());
    app.reset(); // the exit processing: the window goes, and frees the buffer
    EXPECT_EQ(FrameBuf, nullptr);
    QApplication::processEvents(); // nothing is left to tick
}
