#include "EngineWindow.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace {

constexpr TPixel White = PixelOf(clWhite);

struct SizeCase {
    const char* Name;
    int w, h;
    int offX, offY;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.Name; }
};

const SizeCase Sizes[] = {
    {"exact_70", 70, 70, 0, 0},     {"small_32", 32, 32, 19, 19}, {"odd_69", 69, 69, 1, 1},
    {"odd_71", 71, 71, 0, 0},       {"odd_73", 73, 73, -1, -1},   {"wide_200x50", 200, 50, -65, 10},
    {"single_pixel", 1, 1, 35, 35}, {"empty", 0, 0, 35, 35},
};

struct Compositor : ::testing::Test, EngineWindow {
    // Composes a numbered w × h picture from slot 1 and checks the preview's
    // picture and what the preview shows: the picture at its offset on white.
    void ComposeAndCheck(const SizeCase& c) {
        const TBitmap picture = Numbered(c.w, c.h);
        Slot(1).Picture().Assign(picture);
        ComposeAndShow(Slot(1), *preview);
        EXPECT_EQ(OffX, c.offX);
        EXPECT_EQ(OffY, c.offY);
        const TBitmap& shown = preview->Picture().Bitmap();
        ASSERT_EQ(shown.Width(), FrameSize);
        ASSERT_EQ(shown.Height(), FrameSize);
        const QImage screen = Screen();
        for (int y = 0; y < FrameSize; ++y) {
            for (int x = 0; x < FrameSize; ++x) {
                const int px = x - c.offX;
                const int py = y - c.offY;
                const bool covered = px >= 0 && py >= 0 && px < c.w && py < c.h;
                const TPixel expected = covered ? picture.Pixel(px, py) : White;
                ASSERT_EQ(shown.Pixel(x, y), expected) << c.Name << " at " << x << "," << y;
                ASSERT_EQ(At(screen, PreviewLeft + x, PreviewTop + y), expected)
                    << c.Name << " on screen at " << x << "," << y;
            }
        }
    }
};

class CompositorSize : public Compositor, public ::testing::WithParamInterface<SizeCase> {};

} // namespace

TEST_P(CompositorSize, CentresThePictureOnWhiteAndCrops) {
    ComposeAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pictures, CompositorSize, ::testing::ValuesIn(Sizes),
                         [](const auto& row) { return row.param.Name; });

TEST_F(Compositor, SuccessiveFramesOfDifferentSizesLeaveNoTrace) {
    std::vector<SizeCase> order(std::begin(Sizes), std::end(Sizes));
    for (const SizeCase& c : order) {
        ComposeAndCheck(c);
    }
    std::reverse(order.begin(), order.end());
    for (const SizeCase& c : order) {
        ComposeAndCheck(c);
    }
}

TEST_F(Compositor, APlaceholderSlotComposesToAFlatFrame) {
    ComposeAndShow(Slot(1), *preview);
    EXPECT_EQ(preview->Picture().Bitmap(), placeholder->Picture().Bitmap());
}

TEST_F(Compositor, BufferAndPreviewAreAllocatedOnceAndReused) {
    ComposeAndShow(Slot(1), *preview);
    const TPixel* buffer = FrameBuf->Data();
    const TPixel* shown = preview->Picture().Bitmap().Data();
    Slot(2).Picture().Assign(Numbered(200, 50));
    for (int n = 1; n <= 3; ++n) {
        ComposeAndShow(Slot(n), *preview);
    }
    EXPECT_EQ(FrameBuf->Data(), buffer);
    EXPECT_EQ(preview->Picture().Bitmap().Data(), shown);
}

TEST_F(Compositor, BufferIsSizedHeightFirstAndFreed) {
    *FrameBuf = TBitmap();
    std::vector<std::pair<int, int>> sizes;
    FrameBuf->OnChange = [&] {
        sizes.emplace_back(FrameBuf->Width(), FrameBuf->Height());
    };
    SizeFrameBuf();
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{0, 70}, {70, 70}}));
    EXPECT_EQ(*FrameBuf, TBitmap(70, 70));
    FrameBuf->OnChange = nullptr;
    FreeFrameBuf();
    EXPECT_EQ(FrameBuf, nullptr);
    FrameBuf = std::make_unique<TBitmap>(); // as at start-up, for the tests after this one
}
