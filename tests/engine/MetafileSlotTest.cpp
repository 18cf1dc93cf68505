// A metafile typed into the open dialog becomes the slot's frame, drawn at
// load time, and from then on is a frame like any other.

#include "EngineWindow.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/MetafileWriter.h"
#include "tests/support/ReportedErrors.h"

#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

constexpr TPixel Red = PixelOf(clRed);
constexpr TPixel Placeholder = PixelOf(PlaceholderColor);

// A 40 × 30 metafile, all red.
mfwriter::Bytes RedMetafile() {
    using namespace mfwriter;
    return EmfFile(EmfOfSize(40, 30), {EmfCreateBrush(1, 0, 0x0000FF), EmfSelect(1),
                                       EmfSelect(0x80000008), EmfRectangle(0, 0, 41, 31)});
}

struct MetafileSlot : ::testing::Test, EngineWindow {
    QTemporaryDir dir;
    std::optional<std::string> answer;
    const ReportedErrors reported;

    MetafileSlot() {
        // As the application object does when the program starts.
        InstallMetafileReaders();
        dialog->SetResponder([this](const std::string&) { return answer; });
    }

    std::string Write(const char* name, const mfwriter::Bytes& bytes) const {
        const std::string path = dir.filePath(name).toStdString();
        bmpwriter::WriteFile(path, bytes);
        return path;
    }

    void Press(int n, Qt::MouseButton button) {
        QTest::mouseClick(Slot(n).WidgetForTest(), button, {}, QPoint(35, 35));
    }
};

} // namespace

TEST_F(MetafileSlot, ShowsInItsSlotPlaysAndResets) {
    answer = Write("frame.EMF", RedMetafile());
    Press(2, Qt::LeftButton);
    EXPECT_EQ(reported.Last(), "");
    const TBitmap& frame = Slot(2).Picture().Bitmap();
    ASSERT_EQ(frame.Width(), 40);
    ASSERT_EQ(frame.Height(), 30);
    EXPECT_EQ(frame.Pixel(0, 0), Red);
    EXPECT_EQ(At(Screen(), SlotLeft(2) + 35, SlotTop() + 35), Red);

    for (int n = 1; n <= SlotCount; ++n) {
        Box(n).SetChecked(n == 2);
    }
    StartAnimation(sequencer);
    NextTick();
    EXPECT_EQ(preview->Picture().Bitmap().Pixel(35, 35), Red);
    StopAnimation(sequencer);

    Press(2, Qt::RightButton);
    EXPECT_EQ(Slot(2).Picture().Bitmap().Pixel(0, 0), Placeholder);
    EXPECT_EQ(Slot(2).Picture().Bitmap().Width(), 40);
}

TEST_F(MetafileSlot, ABrokenOneKeepsTheSlotsPicture) {
    const TBitmap before = Slot(3).Picture().Bitmap();
    mfwriter::Bytes cut = RedMetafile();
    cut.resize(cut.size() - 30);
    answer = Write("cut.wmf", cut);
    Press(3, Qt::LeftButton);
    EXPECT_EQ(reported.Last(), "Metafile is not valid");
    EXPECT_EQ(Slot(3).Picture().Bitmap(), before);
}
