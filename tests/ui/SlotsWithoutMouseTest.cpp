// The slots for those who use no mouse: Return and Delete on a slot's check
// box, and the two actions a screen reader offers on its image, do what a
// left and a right click do, with the same refusal while playing. Nothing
// else about the window changes. Where the sighted user sees a thumbnail, a
// screen reader reads what the slot holds on its box and image, whichever way
// it changed; that a listener hears each change is checked over the real
// accessibility bus (tests/e2e/atspi_heard.py).
#include "platform/controls/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/TPanel.h"
#include "platform/controls/TTimer.h"
#include "resources/PlaceholderPicture.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestPictures.h"
#include "tests/ui/ShownMainWindow.h"
#include "ui/UAnime.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr TPixel Placeholder = PixelOf(PlaceholderColor);
constexpr TPixel Red = PixelOf(clRed);

const QString Load = QStringLiteral("Загрузить");
const QString Reset = QStringLiteral("Сбросить");

// The program's window, shown and active; the file dialog answers with a red
// 70 × 70 BMP.
struct SlotsWithoutMouse : ::testing::Test, ShownMainWindow {
    QTemporaryDir dir;
    std::optional<std::string> answer;
    int dialogsShown = 0;

    SlotsWithoutMouse() {
        const std::string red = dir.filePath("red.bmp").toStdString();
        bmpwriter::StoredPixels pixels{70, 70, std::vector<std::uint32_t>(70 * 70, 0xFF0000u)};
        bmpwriter::WriteFile(red, bmpwriter::EncodeBmp(bmpwriter::BmpLayout{}, pixels));
        answer = red;
        form->OpenIm->SetResponder([this](const std::string&) {
            ++dialogsShown;
            return answer;
        });
    }

    TPixel Shows(int n) const { return Image(n).Picture().Bitmap().Pixel(10, 10); }

    void FillAllRed() const {
        for (int n = 1; n <= SlotCount; ++n) {
            Image(n).Picture().Assign(Flat(70, 70, clRed));
        }
    }

    // The key pressed on slot n's check box, focused as Tab would focus it.
    void Press(int n, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        Box(n).WidgetForTest()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), Box(n).WidgetForTest());
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QAccessibleActionInterface* Actions(int n) const {
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(Image(n).WidgetForTest());
        return iface != nullptr ? iface->actionInterface() : nullptr;
    }

    // A screen reader's call, and then the next pass of the event loop.
    void Invoke(int n, const QString& action) const {
        Actions(n)->doAction(action);
        QCoreApplication::processEvents();
    }

    void Play() const {
        QTest::mouseClick(form->BStart->WidgetForTest(), Qt::LeftButton);
        ASSERT_TRUE(form->Tim_Interval->Enabled());
    }

    // What slot n's box and image read, after what the slot holds.
    void ExpectReads(int n, const std::string& contents) const {
        EXPECT_EQ(Description(Box(n)), contents + ". Enter — загрузить, Delete — сбросить")
            << "slot " << n << "'s box";
        EXPECT_EQ(Description(Image(n)), "Щелкни, что бы загрузить картинку. " + contents)
            << "slot " << n << "'s image";
    }

    static std::string Description(const TControl& control) {
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(control.WidgetForTest());
        return iface != nullptr ? iface->text(QAccessible::Description).toStdString() : "";
    }
};

std::string Empty(int n) {
    return "Кадр " + std::to_string(n) + " пуст";
}

// One way of loading a slot and resetting it.
struct SlotWay {
    const char* name;
    std::function<void(const SlotsWithoutMouse&, int)> load;
    std::function<void(const SlotsWithoutMouse&, int)> reset;
};

void PrintTo(const SlotWay& way, std::ostream* os) {
    *os << way.name;
}

const SlotWay SlotWays[] = {
    {"Keys", [](const SlotsWithoutMouse& t, int n) { t.Press(n, Qt::Key_Return); },
     [](const SlotsWithoutMouse& t, int n) {
         t.Press(n, Qt::Key_Delete);
     }},
    {"Actions", [](const SlotsWithoutMouse& t, int n) { t.Invoke(n, Load); },
     [](const SlotsWithoutMouse& t, int n) {
         t.Invoke(n, Reset);
     }},
    {"Mouse",
     [](const SlotsWithoutMouse& t, int n) {
         QTest::mouseClick(t.Image(n).WidgetForTest(), Qt::LeftButton);
     },
     [](const SlotsWithoutMouse& t, int n) {
         QTest::mouseClick(t.Image(n).WidgetForTest(), Qt::RightButton);
     }},
};

class EachWay : public SlotsWithoutMouse, public ::testing::WithParamInterface<SlotWay> {};

} // namespace

TEST_F(SlotsWithoutMouse, ReturnOnASlotsBoxOpensTheDialogAndLoadsThatSlot) {
    for (int n = 1; n <= SlotCount; ++n) {
        Press(n, n % 2 == 0 ? Qt::Key_Enter : Qt::Key_Return); // the keypad's Enter too
        EXPECT_EQ(dialogsShown, n);
        for (int m = 1; m <= SlotCount; ++m) {
            EXPECT_EQ(Shows(m), m <= n ? Red : Placeholder)
                << "after Return on slot " << n << ", slot " << m;
        }
        EXPECT_EQ(QApplication::focusWidget(), Box(n).WidgetForTest())
            << "the focus stays on the box";
    }
}

TEST_F(SlotsWithoutMouse, DeleteOnASlotsBoxPaintsThePlaceholderOverThatSlot) {
    FillAllRed();
    for (int n = 1; n <= SlotCount; ++n) {
        Press(n, Qt::Key_Delete);
        for (int m = 1; m <= SlotCount; ++m) {
            EXPECT_EQ(Shows(m), m <= n ? Placeholder : Red)
                << "after Delete on slot " << n << ", slot " << m;
        }
    }
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(SlotsWithoutMouse, ReturnAndDeleteLeaveTheTickAndSpaceStillTogglesIt) {
    for (int n = 1; n <= SlotCount; ++n) {
        const bool ticked = Box(n).Checked();
        Press(n, Qt::Key_Return);
        Press(n, Qt::Key_Delete);
        EXPECT_EQ(Box(n).Checked(), ticked) << "slot " << n;
        Press(n, Qt::Key_Space);
        EXPECT_EQ(Box(n).Checked(), !ticked) << "slot " << n;
    }
}

TEST_F(SlotsWithoutMouse, AFailedLoadByKeyGetsTheSameMessageAndKeepsThePicture) {
    answer = dir.filePath("missing.bmp").toStdString();
    Press(2, Qt::Key_Return);
    EXPECT_EQ(reported, std::vector<std::string>{"Cannot open file " + *answer + "."});
    EXPECT_EQ(Shows(2), Placeholder);
}

TEST_F(SlotsWithoutMouse, WithAModifierHeldTheKeysDoNothing) {
    FillAllRed();
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        Press(3, Qt::Key_Return, held);
        Press(3, Qt::Key_Delete, held);
    }
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(Shows(3), Red);
}

TEST_F(SlotsWithoutMouse, WhilePlayingTheKeysDoNothingToTheSlotsButSpaceStillToggles) {
    FillAllRed();
    Play();
    for (int n = 1; n <= SlotCount; ++n) {
        const bool ticked = Box(n).Checked();
        Press(n, Qt::Key_Return);
        Press(n, Qt::Key_Delete);
        EXPECT_EQ(Shows(n), Red) << "slot " << n;
        Press(n, Qt::Key_Space);
        EXPECT_EQ(Box(n).Checked(), !ticked) << "slot " << n;
    }
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(SlotsWithoutMouse, TheSlotImagesStayOutOfTheTabOrder) {
    for (int n = 1; n <= SlotCount; ++n) {
        EXPECT_EQ(Image(n).WidgetForTest()->focusPolicy(), Qt::NoFocus) << "slot " << n;
    }
}

TEST_F(SlotsWithoutMouse, EachSlotImageOffersLoadAndResetWithTheirKeys) {
    for (int n = 1; n <= SlotCount; ++n) {
        SCOPED_TRACE(n);
        QAccessibleActionInterface* actions = Actions(n);
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames(), QStringList({Load, Reset}));
        EXPECT_EQ(actions->localizedActionName(Load), Load);
        EXPECT_EQ(actions->localizedActionName(Reset), Reset);
        EXPECT_EQ(actions->keyBindingsForAction(Load), QStringList{"Return"});
        EXPECT_EQ(actions->keyBindingsForAction(Reset), QStringList{"Delete"});
    }
}

TEST_F(SlotsWithoutMouse, ResetPaintsThePlaceholderOverItsSlotOnceTheCallReturns) {
    FillAllRed();
    for (int n = 1; n <= SlotCount; ++n) {
        Actions(n)->doAction(Reset);
        EXPECT_EQ(Shows(n), Red) << "changed inside the reader's call";
        QCoreApplication::processEvents();
        for (int m = 1; m <= SlotCount; ++m) {
            EXPECT_EQ(Shows(m), m <= n ? Placeholder : Red)
                << "after the reset of slot " << n << ", slot " << m;
        }
    }
}

TEST_F(SlotsWithoutMouse, LoadOpensTheDialogOnlyOnceTheCallReturnsAndLoadsItsSlot) {
    Actions(5)->doAction(Load);
    EXPECT_EQ(dialogsShown, 0) << "the dialog opened inside the reader's call";
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(Shows(5), Red);
    EXPECT_EQ(Shows(4), Placeholder);
}

TEST_F(SlotsWithoutMouse, LoadOpensTheToolkitsFileDialog) {
    form->OpenIm->SetResponder({});
    std::string seen; // the class of the modal window that opened
    // Runs inside the dialog's own loop once it is up: cancelling it ends
    // the load.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = modal->metaObject()->className();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialog->reject();
            }
            watch.stop();
        }
    });
    watch.start(0);
    Actions(1)->doAction(Load);
    EXPECT_TRUE(seen.empty()) << "the dialog opened inside the reader's call";
    for (int pass = 0; pass < 100 && seen.empty(); ++pass) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(seen, "QFileDialog");
    EXPECT_EQ(Shows(1), Placeholder) << "cancelling changes nothing";
}

TEST_F(SlotsWithoutMouse, WhilePlayingTheActionsDoNothing) {
    FillAllRed();
    Play();
    for (int n = 1; n <= SlotCount; ++n) {
        Invoke(n, Load);
        Invoke(n, Reset);
        EXPECT_EQ(Shows(n), Red) << "slot " << n;
    }
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(SlotsWithoutMouse, TheHiddenPlaceholderHolderIsNoVisibleNodeAndOffersNothing) {
    for (const TControl* hidden : std::vector<const TControl*>{form->PanelFon, form->Im_Fon}) {
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(hidden->WidgetForTest());
        ASSERT_NE(iface, nullptr);
        EXPECT_TRUE(iface->state().invisible) << hidden->WidgetForTest()->metaObject()->className();
        if (QAccessibleActionInterface* actions = iface->actionInterface()) {
            EXPECT_TRUE(actions->actionNames().isEmpty());
        }
    }
}

TEST_F(SlotsWithoutMouse, AtFirstEverySlotReadsAsEmptyWithItsKeys) {
    for (int n = 1; n <= SlotCount; ++n) {
        ExpectReads(n, Empty(n));
    }
}

TEST_P(EachWay, ALoadTellsTheFileAndItsSizeAndAResetTellsTheSlotIsEmptyAgain) {
    const SlotWay& way = GetParam();
    way.load(*this, 3);
    ExpectReads(3, "Кадр 3: red.bmp, 70 × 70");
    ExpectReads(4, Empty(4));
    way.reset(*this, 3);
    ExpectReads(3, Empty(3));
    EXPECT_TRUE(reported.empty());
}

INSTANTIATE_TEST_SUITE_P(Slots, EachWay, ::testing::ValuesIn(SlotWays),
                         [](const ::testing::TestParamInfo<SlotWay>& w) {
                             return std::string(w.param.name);
                         });

TEST_F(SlotsWithoutMouse, ALoadThatFailsOrIsCancelledKeepsWhatTheSlotReads) {
    Press(2, Qt::Key_Return);
    answer = dir.filePath("missing.bmp").toStdString();
    Press(2, Qt::Key_Return);
    answer = std::nullopt;
    Press(2, Qt::Key_Return);
    EXPECT_EQ(reported.size(), 1U);
    ExpectReads(2, "Кадр 2: red.bmp, 70 × 70");
}

TEST_F(SlotsWithoutMouse, WhilePlayingNothingChangesWhatASlotReads) {
    Play();
    Press(1, Qt::Key_Return);
    Press(1, Qt::Key_Delete);
    ExpectReads(1, Empty(1));
}

TEST_F(SlotsWithoutMouse, TheIntervalTellsItsRangeUnitAndStepAfterItsHint) {
    EXPECT_EQ(Description(*form->Interval), "Интервал: 1000 = 1секунде. От 5 до 2000 мс, шаг 5");
}
