#include "EngineWindow.h"
#include "tests/support/ReportedErrors.h"

#include <QTemporaryDir>
#include <QtTest/QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr TPixel Placeholder = PixelOf(PlaceholderColor);
constexpr TPixel Gray = PixelOf(clGray);

// The engine window with slot clicks as the user makes them, the dialog
// answered by the test, and errors caught as the error report would show them.
struct SlotWindow : ::testing::Test, EngineWindow {
    QTemporaryDir dir;
    std::optional<std::string> answer; // what the "user" picks; nullopt cancels
    int dialogsShown = 0;
    const ReportedErrors reported;

    SlotWindow() {
        dialog->SetResponder([this](const std::string&) {
            ++dialogsShown;
            return answer;
        });
    }

    std::string File(const char* name) const { return dir.filePath(name).toStdString(); }

    void Press(int n, Qt::MouseButton button) {
        QTest::mouseClick(Slot(n).WidgetForTest(), button, {}, QPoint(35, 35));
    }

    void LoadInto(int n, const std::string& path) {
        answer = path;
        Press(n, Qt::LeftButton);
    }
};

} // namespace

TEST_F(SlotWindow, InitialisationFillsEverySlotWithThePlaceholder) {
    for (int n = 1; n <= SlotCount; ++n) {
        EXPECT_EQ(Slot(n).Picture().Bitmap(), placeholder->Picture().Bitmap()) << "slot " << n;
    }
}

namespace {

struct LoadCase {
    const char* Name;
    int size; // of the square picture in the file
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.Name; }
};

class SlotLoading : public SlotWindow, public ::testing::WithParamInterface<LoadCase> {};

} // namespace

// A small picture shows centred with the window's colour around it; a large
// one shows its middle 70 × 70 part.
TEST_P(SlotLoading, LoadedPictureKeepsItsSizeAndShowsCentred) {
    const int size = GetParam().size;
    const TBitmap picture = Numbered(size, size);
    WriteBmp24(File("frame.bmp"), picture);
    LoadInto(2, File("frame.bmp"));
    EXPECT_EQ(reported.Last(), "");
    ASSERT_EQ(Slot(2).Picture().Bitmap(), picture);

    const QImage screen = Screen();
    const int offset = (FrameSize - size) / 2;
    for (int y = 0; y < FrameSize; ++y) {
        for (int x = 0; x < FrameSize; ++x) {
            const int px = x - offset;
            const int py = y - offset;
            const bool covered = px >= 0 && py >= 0 && px < size && py < size;
            ASSERT_EQ(At(screen, SlotLeft(2) + x, SlotTop() + y),
                      covered ? picture.Pixel(px, py) : Gray)
                << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SlotLoading,
                         ::testing::Values(LoadCase{"small_32", 32}, LoadCase{"large_100", 100}),
                         [](const auto& row) { return row.param.Name; });

TEST_F(SlotWindow, TheDialogReopensOnTheLastConfirmedName) {
    std::vector<std::string> offered;
    dialog->SetResponder([&](const std::string& current) {
        offered.push_back(current);
        return std::optional<std::string>(File("a.bmp"));
    });
    Press(1, Qt::LeftButton);
    Press(5, Qt::LeftButton);
    EXPECT_EQ(offered, (std::vector<std::string>{"", File("a.bmp")}));
}

namespace {

struct FailedLoadCase {
    const char* Name;
    const char* file;
    const char* contents; // nullptr: the file does not exist
    const char* message;  // "%s" stands for the file's path
    friend void PrintTo(const FailedLoadCase& c, std::ostream* os) { *os << c.Name; }
};

class SlotFailedLoad : public SlotWindow, public ::testing::WithParamInterface<FailedLoadCase> {};

} // namespace

TEST_P(SlotFailedLoad, KeepsTheOldPictureAndReportsTheError) {
    const FailedLoadCase& c = GetParam();
    const std::string path = File(c.file);
    if (c.contents != nullptr) {
        std::ofstream(path, std::ios::binary) << c.contents;
    }
    const TBitmap before = Numbered(40, 30);
    Slot(3).Picture().Assign(before);
    LoadInto(3, path);
    EXPECT_EQ(reported.Last(), FormatMessage(c.message, path));
    EXPECT_EQ(Slot(3).Picture().Bitmap(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SlotFailedLoad,
    ::testing::Values(FailedLoadCase{"missing_file", "missing.bmp", nullptr, "Cannot open file %s"},
                      FailedLoadCase{"not_a_bmp", "text.bmp", "hello, not a picture",
                                     "Bitmap image is not valid"},
                      FailedLoadCase{"unknown_extension", "frame.txt", "BM",
                                     "Unknown picture file extension (.txt)"}),
    [](const auto& row) { return row.param.Name; });

namespace {

struct ResetCase {
    const char* Name;
    int w, h;
    bool placeholderAlready;
    friend void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.Name; }
};

class SlotReset : public SlotWindow, public ::testing::WithParamInterface<ResetCase> {};

} // namespace

TEST_P(SlotReset, RightButtonCoversTheTopLeftAndKeepsTheSize) {
    const ResetCase& c = GetParam();
    const TBitmap before =
        c.placeholderAlready ? placeholder->Picture().Bitmap() : Numbered(c.w, c.h);
    Slot(4).Picture().Assign(before);
    Press(4, Qt::RightButton);
    const TBitmap& after = Slot(4).Picture().Bitmap();
    ASSERT_EQ(after.Width(), c.w);
    ASSERT_EQ(after.Height(), c.h);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const bool covered = x < FrameSize && y < FrameSize;
            ASSERT_EQ(after.Pixel(x, y), covered ? Placeholder : before.Pixel(x, y))
                << x << "," << y;
        }
    }
    EXPECT_EQ(dialogsShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SlotReset,
                         ::testing::Values(ResetCase{"small_32", 32, 32, false},
                                           ResetCase{"large_100", 100, 100, false},
                                           ResetCase{"placeholder", 70, 70, true}),
                         [](const auto& row) { return row.param.Name; });

namespace {

struct IgnoredPressCase {
    const char* Name;
    Qt::MouseButton button;
    bool playing;
    friend void PrintTo(const IgnoredPressCase& c, std::ostream* os) { *os << c.Name; }
};

class SlotIgnoredPress : public SlotWindow,
                         public ::testing::WithParamInterface<IgnoredPressCase> {};

} // namespace

TEST_P(SlotIgnoredPress, ChangesNothingAndOpensNoDialog) {
    const IgnoredPressCase& c = GetParam();
    WriteBmp24(File("frame.bmp"), Numbered(10, 10));
    answer = File("frame.bmp");
    const TBitmap before = Numbered(90, 80);
    Slot(6).Picture().Assign(before);
    if (c.playing) {
        StartAnimation(sequencer);
    }
    Press(6, c.button);
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(Slot(6).Picture().Bitmap(), before);
    EXPECT_EQ(reported.Last(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SlotIgnoredPress,
    ::testing::Values(IgnoredPressCase{"left_while_playing", Qt::LeftButton, true},
                      IgnoredPressCase{"right_while_playing", Qt::RightButton, true},
                      IgnoredPressCase{"middle_while_playing", Qt::MiddleButton, true},
                      IgnoredPressCase{"middle_while_stopped", Qt::MiddleButton, false}),
    [](const auto& row) { return row.param.Name; });

TEST_F(SlotWindow, CancellingTheDialogChangesNothing) {
    answer = std::nullopt;
    const TBitmap before = Slot(1).Picture().Bitmap();
    Press(1, Qt::LeftButton);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(Slot(1).Picture().Bitmap(), before);
    EXPECT_EQ(reported.Last(), "");
}
