// Saving the animation from the window: Ctrl+S wherever the focus is, the
// preview's popup menu and its action for a screen reader open the save
// dialog, and only while a slot is ticked; the file holds the ticked slots'
// frames as the preview shows them, read back by the formats' own
// libraries, also while the animation plays, which goes on; an error is
// reported and changes nothing.
#include "engine/FrameCompositor.h"
#include "engine/FrameSequencer.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TMenu.h"
#include "platform/controls/TSaveDialog.h"
#include "platform/controls/TTimer.h"
#include "tests/animation/AnimationDecoders.h"
#include "tests/support/ManualClock.h"
#include "tests/ui/ShownMainWindow.h"
#include "ui/UAnime.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest/QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The preview's accessible action goes by this name: the tests look for it in actionNames and pass
// it to doAction, so it must match letter for letter.
const QString Save = QStringLiteral("Сохранить");

// The program's window, shown and active; the save dialog answers with
// answer.
struct SaveAnimation : ::testing::Test, ShownMainWindow {
    // Deleted with its contents when the fixture goes, so each test starts with an empty folder.
    // The checks on exactly which files exist rely on that.
    QTemporaryDir dir;
    std::optional<TSaveDialog::Answer> answer; // nullopt: the user cancels
    std::function<void()> whileAsked;          // what happens while the dialog is up
    // Counts cancelled dialogs too, so a test that only asks whether the dialog opened can leave
    // answer empty and write no file.
    int dialogsShown = 0;

    SaveAnimation() {
        // The ShownMainWindow base is built before this body runs, so form is already set. The
        // responder reads answer and whileAsked at each call, which lets a test set them after
        // construction.
        form->SaveAnim->SetResponder([this](const TSaveDialog::Question&) {
            ++dialogsShown;
            // Calling an empty std::function throws, and most tests leave this one empty.
            if (whileAsked) {
                whileAsked();
            }
            return answer;
        });
    }

    // Sets each box either way, so the result does not depend on the ticks the window starts with.
    // Slots count from 1, and an empty list unticks them all.
    void TickOnly(const std::vector<int>& ticked) const {
        for (int n = 1; n <= SlotCount; ++n) {
            Box(n).SetChecked(std::find(ticked.begin(), ticked.end(), n) != ticked.end());
        }
    }

    // Ctrl+S on the focused widget, or on the window when none has the focus.
    void PressCtrlS() const {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : form->WidgetForTest(), Qt::Key_S,
                        Qt::ControlModifier);
        // The callers look at dialogsShown and the saved file right after this returns, so
        // whatever the key press posted has to run first.
        QCoreApplication::processEvents();
    }

    // The menu a right click on the preview opens, or null.
    QMenu* RightClickPreview() const {
        QWidget* preview = form->Anime->WidgetForTest();
        // The point 35, 35 is the middle of the 70 × 70 preview. The event carries it twice,
        // relative to the widget and on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(35, 35),
                                preview->mapToGlobal(QPoint(35, 35)));
        QApplication::sendEvent(preview, &event);
        QMenu* menu = nullptr;
        // On a timeout this records a failure but does not stop the test: the caller then gets
        // null and has to check for it before using the menu.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        }));
        return menu;
    }

    // Null when the preview has no accessible interface or that one offers no actions. The
    // interface belongs to Qt, so the caller must not delete it.
    QAccessibleActionInterface* PreviewActions() const {
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(form->Anime->WidgetForTest());
        return iface != nullptr ? iface->actionInterface() : nullptr;
    }

    // Pictures of many sizes in the eight slots, in stripes of a few colours
    // of their own, so that GIF keeps them exactly too.
    void FillSlots() const {
        // Against the 70 × 70 slot these are one exact fit, pictures smaller both ways (32 × 32, 1
        // × 1, 69 × 69), one larger both ways (73 × 71) and some that overhang in one direction
        // only, such as 200 × 50 and 5 × 140.
        const int sizes[SlotCount][2] = {{70, 70}, {32, 32}, {73, 71}, {200, 50},
                                         {1, 1},   {40, 90}, {69, 69}, {5, 140}};
        for (int n = 1; n <= SlotCount; ++n) {
            TBitmap picture(sizes[n - 1][0], sizes[n - 1][1]);
            for (int y = 0; y < picture.Height(); ++y) {
                for (int x = 0; x < picture.Width(); ++x) {
                    // Red tells the slots apart, from 30 for slot 1 to 240 for slot 8, which still
                    // fits a byte. Green takes 0, 60 or 120 and blue 0 or 90, so a picture has at
                    // most six colours, far below the 256 a GIF palette holds.
                    picture.SetPixel(x, y,
                                     PixelOf(static_cast<std::uint8_t>(n * 30),
                                             static_cast<std::uint8_t>(x % 3 * 60),
                                             static_cast<std::uint8_t>(y % 2 * 90)));
                }
            }
            Image(n).Picture().Assign(picture);
        }
    }

    // Slot n's frame as the preview composes it, independently of the save.
    TBitmap FrameOf(int n) const {
        TBitmap frame(FrameSize, FrameSize);
        ComposeFrame(Image(n).Picture().Bitmap(), frame);
        return frame;
    }
};

} // namespace

TEST_F(SaveAnimation, CtrlSOpensTheDialogWhereverTheFocusIs) {
    // The null at the end stands for the window itself having the focus.
    QWidget* const targets[] = {Box(1).WidgetForTest(),          Box(8).WidgetForTest(),
                                form->Interval->WidgetForTest(), form->BStart->WidgetForTest(),
                                form->BStop->WidgetForTest(),    nullptr};
    int expected = 0;
    for (QWidget* target : targets) {
        if (target != nullptr) {
            target->setFocus(Qt::TabFocusReason);
            // PressCtrlS sends the key to whichever widget has the focus at that moment, so
            // without this wait it could test the previous target again.
            ASSERT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); }));
        } else {
            form->WidgetForTest()->setFocus();
        }
        PressCtrlS();
        // The running total must grow by exactly one for each press, so both a missed save and a
        // doubled one fail, at the target named in the message.
        EXPECT_EQ(dialogsShown, ++expected)
            << "focus on " << (target != nullptr ? target->metaObject()->className() : "window");
    }
    QTest::keyClick(Box(1).WidgetForTest(), Qt::Key_S); // S alone is no save
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogsShown, expected);
}

TEST_F(SaveAnimation, ThePreviewsMenuHasOneEntryThatSaves) {
    QMenu* menu = RightClickPreview();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* entry = menu->actions().front();
    EXPECT_EQ(entry->text(), "Сохранить анимацию…");
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->shortcut(), QKeySequence(QKeySequence::Save));
    // The entry's handlers run inside trigger(), so a count that is still 0 afterwards shows the
    // save was only queued. It opens the dialog once events are processed, after the menu is
    // closed.
    entry->trigger();
    menu->close();
    EXPECT_EQ(dialogsShown, 0) << "the dialog waits until the menu has gone";
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogsShown, 1);
}

TEST_F(SaveAnimation, TheScreenReadersActionSavesAfterItsCallReturns) {
    QAccessibleActionInterface* actions = PreviewActions();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{Save});
    EXPECT_EQ(actions->keyBindingsForAction(Save), QStringList{"Ctrl+S"});
    // The same queueing as for the menu: the count is 0 when doAction returns and 1 once the
    // posted events have run.
    actions->doAction(Save);
    EXPECT_EQ(dialogsShown, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogsShown, 1);
}

TEST_F(SaveAnimation, WithNoSlotTickedNothingOffersToSave) {
    TickOnly({});
    Box(3).WidgetForTest()->setFocus();
    PressCtrlS();
    PreviewActions()->doAction(Save);
    // The action's save would come only with the posted events, so they must run before a count of
    // 0 proves anything.
    QCoreApplication::processEvents();
    QMenu* menu = RightClickPreview();
    ASSERT_NE(menu, nullptr);
    QAction* entry = menu->actions().front();
    EXPECT_FALSE(entry->isEnabled());
    menu->close();
    EXPECT_EQ(dialogsShown, 0);

    // Ticking one again is seen at once, by the menu and the keys alike.
    Box(6).SetChecked(true);
    // The menu is opened anew, since the state of its entry is what is being checked.
    menu = RightClickPreview();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().front()->isEnabled());
    menu->close();
    PressCtrlS();
    // One in total: the attempts made while no slot was ticked must not be caught up on now.
    EXPECT_EQ(dialogsShown, 1);
}

namespace {

// One save and what must come of it. Typed is the name entered and Shown the file type picked in
// the dialog, 1 for GIF and 2 for WebP; Saved is the name the file must then have, and Webp picks
// the decoder that reads it back.
struct FileCase {
    const char* Name;
    const char* Typed;
    int Shown;
    const char* Saved;
    bool Webp;
    // In ascending order, because the file's frames are compared with this list index by index.
    std::vector<int> Ticked;
    int IntervalMs;
    bool Playing;
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.Name; }
};

// A fixture of its own, because TEST_P needs a parameter and the TEST_F tests on SaveAnimation
// have none.
class SavedFile : public SaveAnimation, public ::testing::WithParamInterface<FileCase> {};

} // namespace

// While it plays, ticks come during the dialog and the frames are read once
// the name is confirmed; playback goes on afterwards.
TEST_P(SavedFile, HoldsTheTickedFramesAsThePreviewShowsThem) {
    const FileCase& c = GetParam();
    FillSlots();
    TickOnly(c.Ticked);
    // Set before playback starts, since the interval field is disabled while it plays.
    form->Interval->SetValue(c.IntervalMs);
    if (c.Playing) {
        QTest::mouseClick(form->BStart->WidgetForTest(), Qt::LeftButton);
        clock.Advance(std::chrono::milliseconds(c.IntervalMs));
        whileAsked = [&] {
            // Three intervals, an odd number: where only two slots are ticked the preview
            // alternates between them, and after two ticks it would be back at the frame it
            // started from.
            clock.Advance(std::chrono::milliseconds(3 * c.IntervalMs));
        };
    }
    // Copied before the dialog opens, to be compared with the value after the ticks that come
    // while it is up.
    const std::int32_t frameNo = FrameNo;
    answer = TSaveDialog::Answer{.FileName = dir.filePath(c.Typed).toStdString(),
                                 .FilterIndex = c.Shown};
    PressCtrlS();
    // Checked first, so that a failed save shows its error text instead of a decoder stumbling
    // over a file that is not there.
    ASSERT_EQ(reported, std::vector<std::string>{});
    const std::string saved = dir.filePath(c.Saved).toStdString();
    // Exactly one file: a leftover, or a second file under the bare name as typed, fails here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.Saved});
    const DecodedAnimation decoded = c.Webp ? DecodeWebpFile(saved) : DecodeGifFile(saved);
    // The loop below indexes the decoded frames by the ticked slots, so a wrong count has to stop
    // the test.
    ASSERT_EQ(decoded.frames.size(), c.Ticked.size());
    for (std::size_t i = 0; i < c.Ticked.size(); ++i) {
        EXPECT_EQ(decoded.frames[i], FrameOf(c.Ticked[i])) << "frame " << i;
        // GIF stores delays in hundredths of a second, hence the tolerance of 10 ms. WebP stores
        // whole milliseconds, so even 5 and 125 must come back exactly.
        EXPECT_NEAR(decoded.delaysMs[i], c.IntervalMs, c.Webp ? 0 : 10) << "frame " << i;
    }
    // In both formats a stored loop count of 0 means repeating without end.
    EXPECT_EQ(decoded.loopCount, 0);
    EXPECT_EQ(form->Tim_Interval->Enabled(), c.Playing);
    if (c.Playing) {
        EXPECT_NE(FrameNo, frameNo) << "no tick came while the dialog was up";
        // A copy, because the tick that follows changes the preview's picture. Neighbouring frames
        // come from slots with different reds, so one tick is enough to make them differ.
        const TBitmap shown = form->Anime->Picture().Bitmap();
        clock.Advance(std::chrono::milliseconds(c.IntervalMs));
        EXPECT_NE(form->Anime->Picture().Bitmap(), shown) << "playback stopped";
    }
}

// A typed extension wins over the chosen type: b.webp under type 1 is WebP. A bare name takes its
// extension from the type: bare becomes bare.webp under 2 and bare.gif under 1. The intervals
// reach both ends of the field's range, 5 and 2000. The row names become part of the test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Saves, SavedFile,
    ::testing::Values(
        FileCase{"gif", "a.gif", 1, "a.gif", false, {1, 2, 3, 4}, 300, false},
        FileCase{"webp", "a.webp", 2, "a.webp", true, {1, 2, 3, 4}, 300, false},
        FileCase{
            "webp_named_under_the_gif_filter", "b.webp", 1, "b.webp", true, {2, 5, 7}, 125, false},
        FileCase{"bare_name_webp", "bare", 2, "bare.webp", true, {7, 8}, 5, false},
        FileCase{"one_frame_gif", "one.gif", 1, "one.gif", false, {6}, 300, false},
        FileCase{"bare_name_gif", "bare", 1, "bare.gif", false, {1, 3, 5, 7}, 2000, false},
        FileCase{
            "gif_while_playing", "p.gif", 1, "p.gif", false, {1, 2, 3, 4, 5, 6, 7, 8}, 40, true},
        FileCase{"webp_while_playing", "p.webp", 2, "p.webp", true, {4, 6}, 300, true}),
    [](const auto& row) { return row.param.Name; });

TEST_F(SaveAnimation, AnErrorIsReportedAndChangesNothing) {
    FillSlots();
    // Two slots, so that each tick while playing changes the picture.
    TickOnly({2, 3});
    QTest::mouseClick(form->BStart->WidgetForTest(), Qt::LeftButton);
    // 300 ms is the interval the window starts with, as the check on its value below confirms, so
    // this is one tick.
    clock.Advance(std::chrono::milliseconds(300));
    const TBitmap shown = form->Anime->Picture().Bitmap();
    // The folder "missing" is never created, so the file cannot be created in it.
    const std::string missing = dir.filePath("missing/a.gif").toStdString();
    answer = TSaveDialog::Answer{.FileName = missing, .FilterIndex = 1};
    PressCtrlS();
    EXPECT_EQ(reported, std::vector<std::string>{"Cannot create file " + missing + "."});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(form->Tim_Interval->Enabled());
    EXPECT_FALSE(form->Interval->Enabled());
    EXPECT_EQ(form->Interval->Value(), 300);
    // The clock has not moved since the copy was taken, so no tick can account for a difference.
    EXPECT_EQ(form->Anime->Picture().Bitmap(), shown);
    for (int n = 1; n <= SlotCount; ++n) {
        EXPECT_EQ(Box(n).Checked(), n == 2 || n == 3) << "slot " << n;
    }
    clock.Advance(std::chrono::milliseconds(300));
    EXPECT_NE(form->Anime->Picture().Bitmap(), shown) << "playback stopped";
}
