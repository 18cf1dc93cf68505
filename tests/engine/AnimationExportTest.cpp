// Saving the animation composes the ticked slots' frames exactly as the
// preview shows them, on bitmaps of its own, and touches nothing it reads.

#include "engine/AnimationExport.h"

#include "EngineWindow.h"
#include "platform/graphics/Exception.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/MetafileWriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct AnimationExport : ::testing::Test, EngineWindow {
    // What the preview shows for slot n, composed the preview's way.
    TBitmap PreviewFrameOf(int n) {
        // This replaces the picture in the preview, so a test that checks whether the preview was
        // left alone must read it directly afterwards and not call this again.
        ComposeAndShow(Slot(n), *preview);
        return preview->Picture().Bitmap();
    }

    // Pictures of many sizes, so that centring and cropping show.
    void FillSlots() {
        // Slots count from 1, so slot n has row n - 1. Slot 6 gets an empty picture, for which the
        // pixel loops below do not run.
        const int sizes[SlotCount][2] = {{70, 70}, {32, 32}, {73, 71}, {200, 50},
                                         {1, 1},   {0, 0},   {69, 90}, {5, 140}};
        for (int n = 1; n <= SlotCount; ++n) {
            TBitmap picture = Numbered(sizes[n - 1][0], sizes[n - 1][1]);
            // Each slot's own colour in blue, so that no two frames match.
            for (int y = 0; y < picture.Height(); ++y) {
                for (int x = 0; x < picture.Width(); ++x) {
                    const TPixel p = picture.Pixel(x, y);
                    // The mask keeps the upper 24 bits and the slot's number fills the low byte,
                    // from 20 for slot 1 to 160 for slot 8. The product must stay below 256, or it
                    // would spill into the next channel.
                    picture.SetPixel(x, y, (p & 0xFFFFFF00U) | static_cast<TPixel>(n * 20));
                }
            }
            Slot(n).Picture().Assign(picture);
        }
    }
};

struct TickCase {
    const char* Name;
    std::vector<int> Ticked;
    friend void PrintTo(const TickCase& c, std::ostream* os) { *os << c.Name; }
};

// AnimationExport already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TickedFrames : public AnimationExport, public ::testing::WithParamInterface<TickCase> {};

} // namespace

TEST_P(TickedFrames, AreThePreviewsFramesInSlotOrder) {
    FillSlots();
    // The list must be in ascending order, because frame i is compared with slot ticked[i] below:
    // for 2, 5, 7, frame 1 is held against slot 5.
    const std::vector<int>& ticked = GetParam().Ticked;
    for (int n = 1; n <= SlotCount; ++n) {
        // Every box is set, on or off, so the ticks a new window starts with do not leak into the
        // case.
        Box(n).SetChecked(std::find(ticked.begin(), ticked.end(), n) != ticked.end());
    }
    const std::vector<TBitmap> frames = ComposeTickedFrames(sequencer.Slots);
    // A wrong count ends the test here, since the loop uses the frame's index to read ticked. A
    // ticked slot with an empty picture still counts: ticking only slot 6 gives one frame.
    ASSERT_EQ(frames.size(), ticked.size());
    EXPECT_EQ(AnySlotTicked(sequencer.Slots), !ticked.empty());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].Width(), FrameSize);
        ASSERT_EQ(frames[i].Height(), FrameSize);
        EXPECT_EQ(frames[i], PreviewFrameOf(ticked[i])) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TickedFrames,
    ::testing::Values(TickCase{"the_first_four", {1, 2, 3, 4}}, TickCase{"none", {}},
                      TickCase{"all", {1, 2, 3, 4, 5, 6, 7, 8}}, TickCase{"only_8", {8}},
                      TickCase{"scattered", {2, 5, 7}}, TickCase{"the_empty_one", {6}}),
    [](const auto& row) { return row.param.Name; });

TEST_F(AnimationExport, LeavesTheBufferTheOffsetsAndThePreviewAlone) {
    FillSlots();
    const TBitmap shownBefore = PreviewFrameOf(3);
    // Copied after slot 3 is composed, so that whatever the preview did to the buffer is already
    // in the copy.
    const TBitmap bufferBefore = *FrameBuf;
    const std::int32_t offX = OffX;
    const std::int32_t offY = OffY;
    // The slot on show is left out of the export and the empty slot 6 put in, so a composition
    // that leaked into the preview would replace slot 3's frame with another.
    Box(3).SetChecked(false);
    Box(6).SetChecked(true);
    // Taken once the boxes have changed, so that only the composing lies between the two screen
    // images.
    const QImage screenBefore = Screen();
    static_cast<void>(ComposeTickedFrames(sequencer.Slots));
    EXPECT_EQ(*FrameBuf, bufferBefore);
    EXPECT_EQ(OffX, offX);
    EXPECT_EQ(OffY, offY);
    EXPECT_EQ(preview->Picture().Bitmap(), shownBefore);
    EXPECT_EQ(Screen(), screenBefore);
}

TEST_F(AnimationExport, AMetafileSlotGivesTheFrameItShows) {
    // The readers have to be in place before LoadSlot opens the metafile.
    InstallMetafileReaders();
    QTemporaryDir dir;
    const std::string path = dir.filePath("red.emf").toStdString();
    using namespace mfwriter;
    bmpwriter::WriteFile(
        path, EmfFile(EmfOfSize(40, 30), {EmfCreateBrush(1, 0, 0x0000FF), EmfSelect(1),
                                          EmfSelect(0x80000008), EmfRectangle(0, 0, 41, 31)}));
    // The responder answers in place of a user. It holds path by reference, so the dialog must not
    // be asked again after this test body ends.
    dialog->SetResponder([&](const std::string&) { return std::optional<std::string>(path); });
    LoadSlot(Slot(2), *timer, *dialog);
    for (int n = 1; n <= SlotCount; ++n) {
        Box(n).SetChecked(n == 2);
    }
    const std::vector<TBitmap> frames = ComposeTickedFrames(sequencer.Slots);
    ASSERT_EQ(frames.size(), 1U);
    // The 40 by 30 picture does not fill the frame: the point in the middle is red from the
    // rectangle, while the corner keeps the white background.
    EXPECT_EQ(frames[0].Pixel(35, 35), PixelOf(clRed));
    EXPECT_EQ(frames[0].Pixel(0, 0), PixelOf(clWhite));
    EXPECT_EQ(frames[0], PreviewFrameOf(2));
}

TEST(AnimationFormatFor, TheExtensionDecidesAndOtherwiseTheShownFilter) {
    struct Case {
        const char* Name;
        const char* ShownExtension;
        AnimationFormat Expected;
    };
    // Only the last extension of the file name counts, in either case: a.webp.gif is a GIF, and
    // the dot in /dir.webp/a does not matter. With no extension or an unknown one such as .png,
    // the shown filter decides, and any filter other than webp in the table gives a GIF.
    const Case cases[] = {
        {"a.gif", "gif", AnimationFormat::Gif},     {"a.gif", "webp", AnimationFormat::Gif},
        {"a.webp", "gif", AnimationFormat::Webp},   {"a.WebP", "gif", AnimationFormat::Webp},
        {"/x/A.GIF", "webp", AnimationFormat::Gif}, {"a.webp.gif", "webp", AnimationFormat::Gif},
        {"a", "gif", AnimationFormat::Gif},         {"a", "webp", AnimationFormat::Webp},
        {"a.png", "webp", AnimationFormat::Webp},   {"a.png", "gif", AnimationFormat::Gif},
        {"gif", "webp", AnimationFormat::Webp},     {"/dir.webp/a", "gif", AnimationFormat::Gif},
        {"a", "WEBP", AnimationFormat::Webp},       {"a", "", AnimationFormat::Gif},
        {"a", "xwebp", AnimationFormat::Gif},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnimationFormatFor(c.Name, c.ShownExtension), c.Expected)
            << c.Name << " with filter *." << c.ShownExtension;
    }
}

TEST_F(AnimationExport, AFailedSaveChangesNothingAndWritesNothing) {
    FillSlots();
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened and the save has to
    // fail.
    const std::string path = dir.filePath("missing/anim.gif").toStdString();
    StartAnimation(sequencer);
    // One tick puts the animation in mid-run, so there is a frame number and a shown picture that
    // a failed save could disturb.
    NextTick();
    const TBitmap shown = preview->Picture().Bitmap();
    const std::int32_t frameNo = FrameNo;
    EXPECT_THROW(
        SaveTickedAnimation(sequencer.Slots, interval->Value(), path, AnimationFormat::Gif),
        Exception);
    EXPECT_TRUE(timer->Enabled());
    // The interval box is disabled while the animation runs, so this and the enabled timer show
    // that the save did not stop it.
    EXPECT_FALSE(interval->Enabled());
    EXPECT_EQ(interval->Value(), 300);
    EXPECT_EQ(FrameNo, frameNo);
    EXPECT_EQ(preview->Picture().Bitmap(), shown);
    for (int n = 1; n <= SlotCount; ++n) {
        // The first four boxes are ticked from the start, and the save must leave them so.
        EXPECT_EQ(Box(n).Checked(), n <= 4);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(AnimationExport, NothingTickedWritesNothing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("anim.gif").toStdString();
    for (int n = 1; n <= SlotCount; ++n) {
        Box(n).SetChecked(false);
    }
    // The folder exists this time, so only the lack of ticked slots keeps the file from being
    // made, and the call returns without an exception.
    SaveTickedAnimation(sequencer.Slots, interval->Value(), path, AnimationFormat::Gif);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
