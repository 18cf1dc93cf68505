// Files dropped onto the main window's slots from another program, as the
// window receives them: the drag enters, moves and drops at a slot's centre.
#include "platform/controls/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/TTimer.h"
#include "resources/PlaceholderPicture.h"
#include "tests/support/TestBmp.h"
#include "tests/support/TestPictures.h"
#include "tests/ui/StartedApplication.h"
#include "ui/UAnime.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Whether each step of a drag was taken as a copy.
struct DragAnswers {
    bool entered = false;
    bool moved = false;
    bool dropped = false;
    friend bool operator==(const DragAnswers&, const DragAnswers&) = default;
    friend void PrintTo(const DragAnswers& a, std::ostream* os) {
        *os << "enter " << a.entered << ", move " << a.moved << ", drop " << a.dropped;
    }
};
constexpr DragAnswers Taken{true, true, true};
constexpr DragAnswers Refused{false, false, false};

// One error box, with what slot 8 held while it was up.
struct ShownBox {
    std::string caption;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    TBitmap slot8;
};

// The program's window, shown, with its error boxes captured and files in a
// scratch folder.
struct SlotDrop : ::testing::Test {
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    TForm1* form = nullptr;
    QTemporaryDir dir;
    std::vector<ShownBox> boxes;

    SlotDrop() {
        StartApplication(*app);
        app->SetTitle("Кадролёт");
        app->CreateForm(form);
        app->SetMessagePresenterForTest([this](QMessageBox& box) {
            boxes.push_back({box.windowTitle().toStdString(), box.text().toStdString(), box.icon(),
                             Slot(8).Picture().Bitmap()});
        });
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->WidgetForTest()));
    }

    TImage& Slot(int n) const { return *form->Slots().Images[static_cast<std::size_t>(n - 1)]; }

    std::string File(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Writes a picture file and gives its address, as a file manager would.
    std::string Picture(const std::string& name, const TBitmap& picture) const {
        WriteBmp24(File(name), picture);
        return Address(name);
    }
    std::string Address(const std::string& name) const {
        return QUrl::fromLocalFile(QString::fromStdString(File(name))).toString().toStdString();
    }

    static std::unique_ptr<QMimeData> UriList(const std::vector<std::string>& addresses) {
        std::string list;
        for (const std::string& a : addresses) {
            list += a + "\r\n";
        }
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(list));
        return data;
    }

    // A drag of data offered for copying, moving or linking, as file
    // managers offer files, that enters at the control's centre, moves there
    // and is dropped if taken; the files then load on the event loop's next
    // pass.
    DragAnswers DragOnto(const TControl& target, const QMimeData& data) const {
        QWidget* window = form->WidgetForTest();
        const QPoint at =
            target.WidgetForTest()->mapTo(window, QPoint(target.Width() / 2, target.Height() / 2));
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        const auto copied = [](const QDropEvent& e) {
            return e.isAccepted() && e.dropAction() == Qt::CopyAction;
        };
        DragAnswers answers;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &enter);
        answers.entered = copied(enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &move);
        answers.moved = copied(move);
        if (!answers.moved) {
            // The source leaves without dropping, as a refused drag does.
            QDragLeaveEvent leave;
            QApplication::sendEvent(window->windowHandle(), &leave);
            return answers;
        }
        QDropEvent drop(at, offered, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &drop);
        answers.dropped = copied(drop);
        QApplication::processEvents();
        return answers;
    }

    DragAnswers DropFiles(int n, const std::vector<std::string>& addresses) const {
        return DragOnto(Slot(n), *UriList(addresses));
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const ShownBox& b : boxes) {
            texts.push_back(b.text);
        }
        return texts;
    }

    // Slot n's picture, or "placeholder" for every slot not listed.
    void ExpectSlots(const std::vector<std::pair<int, TBitmap>>& loaded) const {
        for (int n = 1; n <= SlotCount; ++n) {
            TBitmap expected = PlaceholderPicture();
            for (const auto& [slot, picture] : loaded) {
                if (slot == n) {
                    expected = picture;
                }
            }
            EXPECT_TRUE(Slot(n).Picture().Bitmap() == expected) << "slot " << n;
        }
    }
};

} // namespace

TEST_F(SlotDrop, OneFileLoadsIntoTheSlotItIsDroppedOnAtItsOwnSize) {
    const TBitmap red = Flat(32, 32, clRed);
    EXPECT_EQ(DropFiles(3, {Picture("red.bmp", red)}), Taken);
    ExpectSlots({{3, red}});
    EXPECT_TRUE(boxes.empty());
    // Centred in the slot, as a picture from the dialog shows.
    const QImage shown = Slot(3).WidgetForTest()->grab().toImage();
    EXPECT_EQ(shown.pixel(35, 35) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(5, 5) | 0xFF000000u, qRgb(128, 128, 128));
}

TEST_F(SlotDrop, SeveralFilesFillTheSlotsAfterItUpToTheLastAndTheRestAreIgnored) {
    std::vector<std::string> files;
    std::vector<TBitmap> pictures;
    for (int i = 0; i < 5; ++i) {
        pictures.push_back(Numbered(20 + i, 20));
        files.push_back(Picture("frame" + std::to_string(i) + ".bmp", pictures.back()));
    }
    EXPECT_EQ(DropFiles(6, files), Taken);
    ExpectSlots({{6, pictures[0]}, {7, pictures[1]}, {8, pictures[2]}});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SlotDrop, AFileThatFailsIsReportedAndKeepsItsSlotAndTheDropGoesOn) {
    const TBitmap first = Flat(70, 70, clRed);
    const TBitmap last = Flat(70, 70, clBlue);
    const TBitmap kept = Numbered(40, 30);
    for (int n = 5; n <= 8; ++n) {
        Slot(n).Picture().Assign(kept);
    }
    std::ofstream(File("text.bmp"), std::ios::binary) << "hello, not a picture";
    std::ofstream(File("frame.txt"), std::ios::binary) << "BM";
    EXPECT_EQ(
        DropFiles(4, {Picture("first.bmp", first), Address("text.bmp"), Address("missing.bmp"),
                      Address("frame.txt"), Picture("last.bmp", last)}),
        Taken);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Bitmap image is not valid.",
                              "Cannot open file " + File("missing.bmp") + ".",
                              "Unknown picture file extension (.txt)",
                          }));
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.caption, "Кадролёт");
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_TRUE(box.slot8 == kept) << "the next file waits for the box: " << box.text;
    }
    ExpectSlots({{4, first}, {5, kept}, {6, kept}, {7, kept}, {8, last}});
}

TEST_F(SlotDrop, AnAddressOffThisComputerIsRefusedWithAMessage) {
    const TBitmap blue = Flat(10, 10, clBlue);
    EXPECT_EQ(DropFiles(1, {"https://ann:secret@example.org/frames/a%20b.bmp",
                            "sftp://example.org/c.bmp", Picture("blue.bmp", blue)}),
              Taken);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Cannot open remote file https://ann@example.org/frames/a b.bmp.",
                              "Cannot open remote file sftp://example.org/c.bmp.",
                          }));
    ExpectSlots({{3, blue}});
}

TEST_F(SlotDrop, AScreenReaderReadsWhatEachSlotOfTheDropHolds) {
    EXPECT_EQ(DropFiles(6, {Picture("red.bmp", Flat(32, 20, clRed)), Address("missing.bmp")}),
              Taken);
    const auto reads = [&](int n) {
        const TCheckBox* box = form->Slots().CheckBoxes[static_cast<std::size_t>(n - 1)];
        return QAccessible::queryAccessibleInterface(box->WidgetForTest())
            ->text(QAccessible::Description)
            .toStdString();
    };
    EXPECT_EQ(reads(6), "Кадр 6: red.bmp, 32 × 20. Enter — загрузить, Delete — сбросить");
    EXPECT_EQ(reads(7), "Кадр 7 пуст. Enter — загрузить, Delete — сбросить")
        << "the file that failed";
}

TEST_F(SlotDrop, WhileTheAnimationPlaysADropIsRefusedAndChangesNothing) {
    const std::string red = Picture("red.bmp", Flat(70, 70, clRed));
    QTest::mouseClick(form->BStart->WidgetForTest(), Qt::LeftButton);
    ASSERT_TRUE(form->Tim_Interval->Enabled());
    EXPECT_EQ(DropFiles(2, {red, Address("missing.bmp")}), Refused);
    ExpectSlots({});
    EXPECT_TRUE(boxes.empty());

    QTest::mouseClick(form->BStop->WidgetForTest(), Qt::LeftButton);
    EXPECT_EQ(DropFiles(2, {red}), Taken) << "once stopped";
    ExpectSlots({{2, Flat(70, 70, clRed)}});
}

TEST_F(SlotDrop, TheDialogKeepsItsOwnFileName) {
    std::vector<std::string> offered;
    std::optional<std::string> answer = File("chosen.bmp");
    WriteBmp24(*answer, Flat(70, 70, clYellow));
    form->OpenIm->SetResponder([&](const std::string& current) {
        offered.push_back(current);
        return answer;
    });
    QTest::mouseClick(Slot(1).WidgetForTest(), Qt::LeftButton);
    EXPECT_EQ(DropFiles(2, {Picture("dropped.bmp", Flat(70, 70, clRed))}), Taken);
    EXPECT_EQ(form->OpenIm->FileName(), File("chosen.bmp"));
    answer.reset(); // cancel
    QTest::mouseClick(Slot(3).WidgetForTest(), Qt::LeftButton);
    EXPECT_EQ(offered, (std::vector<std::string>{"", File("chosen.bmp")}));
    ExpectSlots({{1, Flat(70, 70, clYellow)}, {2, Flat(70, 70, clRed)}});
}

namespace {

struct NotTakenCase {
    const char* Name;
    const TControl* (*target)(const TForm1& form);
    std::unique_ptr<QMimeData> (*data)();
    friend void PrintTo(const NotTakenCase& c, std::ostream* os) { *os << c.Name; }
};

class DragNotTaken : public SlotDrop, public ::testing::WithParamInterface<NotTakenCase> {};

std::unique_ptr<QMimeData> FileList() {
    return SlotDrop::UriList({"file:///tmp/a.bmp"});
}

} // namespace

TEST_P(DragNotTaken, IsRefusedAndChangesNothing) {
    const NotTakenCase& c = GetParam();
    EXPECT_EQ(DragOnto(*c.target(*form), *c.data()), Refused);
    ExpectSlots({});
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragNotTaken,
    ::testing::Values(
        NotTakenCase{"plain_text_on_a_slot",
                     [](const TForm1& f) -> const TControl* { return f.Image1; },
                     [] {
                         auto data = std::make_unique<QMimeData>();
                         data->setText(QStringLiteral("file:///tmp/a.bmp"));
                         return data;
                     }},
        NotTakenCase{"a_list_of_no_address_on_a_slot",
                     [](const TForm1& f) -> const TControl* { return f.Image1; },
                     [] {
                         return SlotDrop::UriList({"# nothing but a comment"});
                     }},
        NotTakenCase{"files_on_the_preview",
                     [](const TForm1& f) -> const TControl* { return f.Anime; }, FileList},
        NotTakenCase{"files_on_a_check_box",
                     [](const TForm1& f) -> const TControl* { return f.CheckBox1; }, FileList},
        NotTakenCase{"files_on_the_start_button",
                     [](const TForm1& f) -> const TControl* { return f.BStart; }, FileList}),
    [](const auto& row) { return row.param.Name; });
