// What a screen reader hears a slot hold, where the sighted user sees a
// thumbnail: each slot's check box and image describe the slot's picture,
// whichever way the user changed it. That a listener hears each change is
// checked over the real accessibility bus (tests/e2e/atspi_focus.py).
#include "platform/controls/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/TTimer.h"
#include "tests/support/BmpWriter.h"
#include "tests/ui/StartedApplication.h"
#include "ui/UAnime.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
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

// Compared letter for letter as the start of each image's description, so it must be spelled
// exactly as the window spells it.
const std::string Hint = "Щелкни, что бы загрузить картинку";

std::string Empty(int n) {
    return "Кадр " + std::to_string(n) + " пуст";
}

// The box reads the contents first and its keys after them, while the image reads its hint first
// and the contents last.
std::string BoxSays(const std::string& contents) {
    return contents + ". Enter — загрузить, Delete — сбросить";
}

std::string ImageSays(const std::string& contents) {
    return Hint + ". " + contents;
}

// A control without an accessible interface yields a marker text, so the comparison fails readably
// instead of following a null pointer.
std::string Description(const TControl& control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control.Widget());
    return iface != nullptr ? iface->text(QAccessible::Description).toStdString() : "<none>";
}

// The window, shown and active; the dialog answers with the file in answer
// (a 32 × 32 BMP "cat.bmp" unless changed), and error reports are kept.
struct SlotDescription : ::testing::Test {
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    TForm1* form = nullptr;
    QTemporaryDir dir;
    // Holds the path the open dialog gives back; nullopt stands for a cancelled dialog.
    std::optional<std::string> answer;
    std::vector<std::string> reported;

    SlotDescription() {
        StartApplication(*app);
        app->SetTitle("Кадролёт");
        app->SetMessagePresenter(
            [this](QMessageBox& box) { reported.push_back(box.text().toStdString()); });
        app->CreateForm(form);
        answer = dir.filePath("cat.bmp").toStdString();
        // The pixel list must have width times height entries, here 32 * 32. The size is what the
        // loaded slot later reads as "32 × 32".
        bmpwriter::StoredPixels pixels{32, 32, std::vector<std::uint32_t>(32 * 32, 0xFF0000u)};
        bmpwriter::WriteFile(*answer, bmpwriter::EncodeBmp(bmpwriter::BmpLayout{}, pixels));
        // Reads answer at each call, so a test can change it between two loads.
        form->OpenIm->SetResponder([this](const std::string&) { return answer; });
        form->Show();
        form->Widget()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }

    TImage& Image(int n) const { return *form->Slots().Images[static_cast<std::size_t>(n - 1)]; }
    TCheckBox& Box(int n) const {
        return *form->Slots().CheckBoxes[static_cast<std::size_t>(n - 1)];
    }

    // Checks the box and the image together, so a change that reaches only one of the two fails,
    // and the message says which.
    void ExpectReads(int n, const std::string& contents) const {
        EXPECT_EQ(Description(Box(n)), BoxSays(contents)) << "slot " << n << "'s box";
        EXPECT_EQ(Description(Image(n)), ImageSays(contents)) << "slot " << n << "'s image";
    }
};

void PressOnBox(const SlotDescription& t, int n, Qt::Key key) {
    t.Box(n).Widget()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(t.Box(n).Widget(), key);
}

void Act(const SlotDescription& t, int n, const QString& action) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(t.Image(n).Widget());
    iface->actionInterface()->doAction(action);
    // Runs what the action has posted, so that the slot has changed before its description is
    // read.
    QCoreApplication::processEvents();
}

// One way of loading or resetting a slot.
struct SlotWay {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const SlotDescription&, int)> load;
    std::function<void(const SlotDescription&, int)> reset;
};

void PrintTo(const SlotWay& way, std::ostream* os) {
    *os << way.name;
}

// Each row pairs a load with the reset of the same kind: Return and Delete on the box, the image's
// two accessible actions, and a left and a right click on the image. The action texts must match
// the names the image offers.
const SlotWay SlotWays[] = {
    {"Keys", [](const SlotDescription& t, int n) { PressOnBox(t, n, Qt::Key_Return); },
     [](const SlotDescription& t, int n) {
         PressOnBox(t, n, Qt::Key_Delete);
     }},
    {"Actions", [](const SlotDescription& t, int n) { Act(t, n, QStringLiteral("Загрузить")); },
     [](const SlotDescription& t, int n) {
         Act(t, n, QStringLiteral("Сбросить"));
     }},
    {"Mouse",
     [](const SlotDescription& t, int n) {
         QTest::mouseClick(t.Image(n).Widget(), Qt::LeftButton);
     },
     [](const SlotDescription& t, int n) {
         QTest::mouseClick(t.Image(n).Widget(), Qt::RightButton);
     }},
};

class EachWay : public SlotDescription, public ::testing::WithParamInterface<SlotWay> {};

} // namespace

TEST_F(SlotDescription, AtFirstEverySlotReadsAsEmptyWithItsKeys) {
    for (int n = 1; n <= SlotCount; ++n) {
        ExpectReads(n, Empty(n));
    }
}

TEST_P(EachWay, ALoadTellsTheFileAndItsSizeAndAResetTellsTheSlotIsEmptyAgain) {
    const SlotWay& way = GetParam();
    way.load(*this, 3);
    // The file's name stands without its folder, followed by width × height.
    ExpectReads(3, "Кадр 3: cat.bmp, 32 × 32");
    // The neighbour must still read as empty: a load changes the description of its own slot only.
    ExpectReads(4, Empty(4));
    way.reset(*this, 3);
    ExpectReads(3, Empty(3));
    EXPECT_TRUE(reported.empty());
}

INSTANTIATE_TEST_SUITE_P(Slots, EachWay, ::testing::ValuesIn(SlotWays),
                         [](const ::testing::TestParamInfo<SlotWay>& w) {
                             return std::string(w.param.name);
                         });

TEST_F(SlotDescription, ALoadThatFailsOrIsCancelledKeepsWhatTheSlotReads) {
    // This first load succeeds and gives the slot something to keep through the failed and the
    // cancelled one.
    PressOnBox(*this, 2, Qt::Key_Return);
    answer = dir.filePath("missing.bmp").toStdString();
    PressOnBox(*this, 2, Qt::Key_Return);
    answer = std::nullopt;
    PressOnBox(*this, 2, Qt::Key_Return);
    // Only the missing file is reported; a cancelled dialog is no error.
    EXPECT_EQ(reported.size(), 1U);
    ExpectReads(2, "Кадр 2: cat.bmp, 32 × 32");
}

TEST_F(SlotDescription, WhilePlayingNothingChangesWhatASlotReads) {
    QTest::mouseClick(form->BStart->Widget(), Qt::LeftButton);
    // Without playback the load below would simply succeed, as answer names a real file, so the
    // test must not go on.
    ASSERT_TRUE(form->Tim_Interval->Enabled());
    PressOnBox(*this, 1, Qt::Key_Return);
    PressOnBox(*this, 1, Qt::Key_Delete);
    ExpectReads(1, Empty(1));
}

TEST_F(SlotDescription, TheIntervalTellsItsRangeUnitAndStepAfterItsHint) {
    // The hint comes first, up to the full stop; the range of 5 to 2000 ms and the step of 5
    // follow as a sentence of their own.
    EXPECT_EQ(Description(*form->Interval), "Интервал: 1000 = 1секунде. От 5 до 2000 мс, шаг 5");
}
