// Files dragged from another program onto an image: which drags it takes,
// what the handlers are told, and when the drop reaches them.
#include "platform/controls/TImage.h"
#include "platform/controls/qt/DragFiles.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/graphics/Exception.h"
#include "tests/support/ReportedErrors.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

void PrintTo(const DraggedFile& f, std::ostream* os) {
    *os << (f.Local ? "local " : "address ") << f.Name;
}

namespace {

// A drag as another program offers it: the text/uri-list exactly as given.
std::unique_ptr<QMimeData> UriList(const std::string& list) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(list));
    return data;
}

struct UriListCase {
    const char* Name;
    std::string list;
    DraggedFiles files;
    friend void PrintTo(const UriListCase& c, std::ostream* os) { *os << c.Name; }
};

class DragFileList : public ::testing::TestWithParam<UriListCase> {};

} // namespace

TEST_P(DragFileList, NamesLocalFilesByPathAndEverythingElseByAddress) {
    const UriListCase& c = GetParam();
    EXPECT_EQ(DragFilesOf(*UriList(c.list)), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DragFileList,
    ::testing::Values(
        UriListCase{"one_file", "file:///tmp/a.bmp\r\n", {{"/tmp/a.bmp", true}}},
        UriListCase{"several_in_order_without_comments",
                    "# dragged from a file manager\r\nfile:///tmp/b.bmp\r\nfile:///tmp/a.bmp\r\n"
                    "file:///tmp/c.BMP",
                    {{"/tmp/b.bmp", true}, {"/tmp/a.bmp", true}, {"/tmp/c.BMP", true}}},
        UriListCase{"escaped_cyrillic_and_space",
                    "file:///tmp/%D0%BA%D0%B0%D0%B4%D1%80%201.bmp\r\n",
                    {{"/tmp/кадр 1.bmp", true}}},
        UriListCase{"localhost", "file://localhost/tmp/a.bmp\r\n", {{"/tmp/a.bmp", true}}},
        UriListCase{"this_machine_by_name",
                    "file://" + QSysInfo::machineHostName().toStdString() + "/tmp/a.bmp\r\n",
                    {{"/tmp/a.bmp", true}}},
        UriListCase{"another_machine",
                    "file://elsewhere.example/tmp/a.bmp\r\n",
                    {{"file://elsewhere.example/tmp/a.bmp", false}}},
        UriListCase{"web_address_without_its_password",
                    "http://ann:secret@example.org/a%20b.bmp\r\n",
                    {{"http://ann@example.org/a b.bmp", false}}},
        UriListCase{"mixed",
                    "sftp://host/x.bmp\r\nfile:///tmp/y.bmp\r\n",
                    {{"sftp://host/x.bmp", false}, {"/tmp/y.bmp", true}}},
        UriListCase{"no_address_is_left_out", "just some words\r\n/tmp/a.bmp\r\n", {}},
        UriListCase{"empty_list", "", {}}),
    [](const auto& row) { return row.param.Name; });

TEST(DragFileList, PlainTextIsNoFileList) {
    QMimeData text;
    text.setText(QStringLiteral("file:///tmp/a.bmp"));
    EXPECT_EQ(DragFilesOf(text), DraggedFiles{});
}

namespace {

// One image on its own, with what its drag handlers were told.
struct DropTarget : ::testing::Test {
    TWinControl host{nullptr, nullptr};
    TImage* image = Make<TImage>(&host, &host);
    struct Call {
        DraggedFiles files;
        int x, y;
    };
    std::vector<Call> asked;   // OnDragOver
    std::vector<Call> dropped; // OnDragDrop
    bool accept = true;        // OnDragOver's answer

    DropTarget() {
        host.SetBounds(0, 0, 90, 90);
        image->SetBounds(10, 10, 70, 70);
        image->OnDragOver = [this](TObject&, const DraggedFiles& files, int x, int y, bool& ok) {
            asked.push_back({files, x, y});
            ok = accept;
        };
        image->OnDragDrop = [this](TObject&, const DraggedFiles& files, int x, int y) {
            dropped.push_back({files, x, y});
        };
    }

    // Sends a drag event of the given type to the image's widget; true when
    // the widget takes it as a copy.
    template <class Event>
    bool Send(const QMimeData& data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        Event event(QPoint(20, 30), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(image->WidgetForTest(), &event);
        return event.isAccepted() && event.dropAction() == Qt::CopyAction;
    }

    // A drop comes after the drag has entered; true when it is taken.
    bool Drop(const QMimeData& data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        Send<QDragEnterEvent>(data, actions);
        return Send<QDropEvent>(data, actions);
    }
};

} // namespace

TEST_F(DropTarget, AsksTheHandlerOnEnterAndMoveWithTheFilesAndThePosition) {
    const auto data = UriList("file:///tmp/a.bmp\r\n");
    EXPECT_TRUE(Send<QDragEnterEvent>(*data));
    accept = false;
    EXPECT_FALSE(Send<QDragMoveEvent>(*data)) << "the handler refuses";
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].files, (DraggedFiles{{"/tmp/a.bmp", true}}));
    EXPECT_EQ(asked[0].x, 20);
    EXPECT_EQ(asked[0].y, 30);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(DropTarget, TheDropReachesTheHandlerOnceTheDropEventHasReturned) {
    const auto data = UriList("file:///tmp/a.bmp\r\nhttp://example.org/b.bmp\r\n");
    EXPECT_TRUE(Drop(*data));
    EXPECT_TRUE(dropped.empty()) << "the drag source is answered first";
    QApplication::processEvents();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].files,
              (DraggedFiles{{"/tmp/a.bmp", true}, {"http://example.org/b.bmp", false}}));
    EXPECT_EQ(dropped[0].x, 20);
    EXPECT_EQ(dropped[0].y, 30);
}

TEST_F(DropTarget, ADropRefusedAfterAnAcceptedEnterReachesNoHandler) {
    const auto data = UriList("file:///tmp/a.bmp\r\n");
    EXPECT_TRUE(Send<QDragEnterEvent>(*data));
    accept = false;
    EXPECT_FALSE(Send<QDropEvent>(*data));
    QApplication::processEvents();
    EXPECT_TRUE(dropped.empty());
}

TEST_F(DropTarget, TakesNoDragWithoutFilesNorOneThatMayOnlyMoveThem) {
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    EXPECT_FALSE(Drop(text));
    EXPECT_TRUE(asked.empty()) << "no file list, nothing to ask about";
    // A source told its files were moved may delete them.
    EXPECT_FALSE(Drop(*UriList("file:///tmp/a.bmp\r\n"), Qt::MoveAction));
    QApplication::processEvents();
    EXPECT_TRUE(dropped.empty());
}

TEST_F(DropTarget, AnImageWithoutADropHandlerTakesNoFiles) {
    image->OnDragDrop = nullptr;
    EXPECT_FALSE(Send<QDragEnterEvent>(*UriList("file:///tmp/a.bmp\r\n")));
}

TEST_F(DropTarget, AFailingDragOverHandlerRefusesAndIsReported) {
    const ReportedErrors reported;
    image->OnDragOver = [](TObject&, const DraggedFiles&, int, int, bool& ok) {
        ok = true;
        throw Exception("no answer");
    };
    EXPECT_FALSE(Send<QDragEnterEvent>(*UriList("file:///tmp/a.bmp\r\n")));
    EXPECT_EQ(reported.Last(), "no answer");
}
