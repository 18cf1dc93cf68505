/*
 * Checks pixel by pixel what bitmaps, canvases and pictures promise their callers. The bitmap
 * tests cover white fill, kept contents and refused sizes; the canvas tests compare the whole
 * target with a rule worked out separately for each coordinate, so stray writes outside the
 * expected area fail too. The picture test provokes load errors and then checks that the old image
 * survived. Each test builds its own objects, so their order does not matter.
 */
#include "platform/graphics/Exception.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TPicture.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

namespace {

constexpr TPixel White = PixelOf(clWhite);
constexpr TPixel Red = PixelOf(clRed);
constexpr TPixel Blue = PixelOf(clBlue);

} // namespace

TEST(Bitmap, NewAndResizedAreaIsWhiteAndOldPixelsStay) {
    TBitmap b;
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    // With the width still 0 this yields no pixels; they first appear when the width is set, and
    // (1, 2) is the last of them.
    b.SetHeight(3);
    b.SetWidth(2);
    EXPECT_EQ(b.Pixel(1, 2), White);
    b.SetPixel(1, 1, Red);
    // Both sides grow, so (3, 3) lies in a new row and column, while (1, 3) is a new row below an
    // old column.
    b.SetSize(4, 4);
    EXPECT_EQ(b.Pixel(1, 1), Red);
    EXPECT_EQ(b.Pixel(3, 3), White);
    EXPECT_EQ(b.Pixel(1, 3), White);
}

// Large buffers are allocated apart from small ones (huge-page aligned): the
// same promises hold there, up to the last pixel.
TEST(Bitmap, LargeBitmapIsWhiteCopiesAndResizes) {
    TBitmap b(1500, 1000);
    EXPECT_EQ(b.Pixel(1499, 999), White);
    b.SetPixel(1499, 999, Red);
    b.SetPixel(0, 0, Blue);
    const TBitmap copy = b;
    EXPECT_EQ(copy, b);
    b.SetSize(1500, 1001);
    EXPECT_EQ(b.Pixel(1499, 999), Red);
    EXPECT_EQ(b.Pixel(0, 0), Blue);
    EXPECT_EQ(b.Pixel(1499, 1000), White);
}

TEST(Bitmap, SizeBeyondLimitIsRefusedBeforeAllocating) {
    // The product is 2^40, which wraps to 0 in 32 bits, so a limit tested on a 32-bit area would
    // let this through.
    EXPECT_THROW(TBitmap(1 << 20, 1 << 20), Exception);
    EXPECT_THROW(TBitmap(-1, 5), Exception);
}

TEST(Bitmap, TooLargeAndNegativeSizesSayWhich) {
    // Returns "made" when construction succeeds, so a missing refusal shows up as a text mismatch.
    const auto refusal = [](int w, int h) {
        try {
            TBitmap b(w, h);
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::string("made");
    };
    EXPECT_EQ(refusal(1 << 20, 1 << 20), "Bitmap image is too large");
    // Just 1,048,577 pixels, fewer than the 1500 × 1000 bitmap accepted above: the side length is
    // limited too, not the area alone.
    EXPECT_EQ(refusal((1 << 20) + 1, 1), "Bitmap image is too large");
    EXPECT_EQ(refusal(-1, 5), "Bitmap size is not valid");
    EXPECT_EQ(refusal(5, -1), "Bitmap size is not valid");
}

TEST(Canvas, FillRectExcludesRightAndBottomAndClips) {
    TBitmap b = Flat(4, 4, clBlue);
    b.Canvas().Brush.Color = clRed;
    // Leaves columns 0 and 1 of rows 1 and 2 red: the left edge is clipped from -5, and column 2
    // and row 3 are excluded.
    b.Canvas().FillRect(Rect(-5, 1, 2, 3));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x < 2 && y >= 1 && y < 3;
            EXPECT_EQ(b.Pixel(x, y), inside ? Red : Blue) << x << "," << y;
        }
    }
}

struct DrawCase {
    const char* Name;
    int x, y, w, h; // where the red w × h picture goes on a 5 × 5 white target
    // Keeps the case's name, not its bytes, in test listings.
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.Name; }
};

class CanvasDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(CanvasDraw, CopiesOpaqueAndClipsToTarget) {
    const DrawCase c = GetParam();
    TBitmap target(5, 5);
    target.Canvas().Draw(c.x, c.y, Flat(c.w, c.h, clRed));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Needs no clipping of its own, as the loops visit target pixels only. For "negative",
            // x < -2 + 4 and y < -1 + 3 leave the top-left 2 × 2 red.
            const bool covered = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
            EXPECT_EQ(target.Pixel(x, y), covered ? Red : White) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, CanvasDraw,
    ::testing::Values(DrawCase{"inside", 1, 1, 2, 3}, DrawCase{"negative", -2, -1, 4, 3},
                      DrawCase{"larger", -3, -3, 12, 12}, DrawCase{"beyond", 4, 4, 9, 9},
                      DrawCase{"outside", 7, 0, 2, 2}, DrawCase{"empty", 2, 2, 0, 0}),
    [](const auto& row) { return row.param.Name; });

TEST(Canvas, CopyRectIsOneToOne) {
    TBitmap source = Flat(3, 3, clBlue);
    source.SetPixel(0, 0, Red);
    TBitmap target(3, 3);
    target.Canvas().CopyRect(Rect(0, 0, 3, 3), source.Canvas(), Rect(0, 0, 3, 3));
    EXPECT_EQ(target, source);
}

// Overlapping areas of one bitmap, moved each way: every pixel lands where
// it was, shifted, as if copied through a second bitmap.
TEST(Canvas, CopyRectWithinOneBitmapMovesOverlappingAreas) {
    // Both directions are needed: with shift 1, (0, 0) lands on (1, 1), itself still to be read
    // for (2, 2), so a plain top-down copy fails there, and a bottom-up one fails for -1. Shift -1
    // also pushes the first row and column off the bitmap.
    for (const int shift : {1, -1}) {
        TBitmap b = Numbered(5, 5);
        const TBitmap before = b;
        b.Canvas().CopyRect(Rect(shift, shift, 4 + shift, 4 + shift), b.Canvas(), Rect(0, 0, 4, 4));
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                const int fromX = x - shift;
                const int fromY = y - shift;
                const bool moved = fromX >= 0 && fromX < 4 && fromY >= 0 && fromY < 4;
                EXPECT_EQ(b.Pixel(x, y), moved ? before.Pixel(fromX, fromY) : before.Pixel(x, y))
                    << shift << ": " << x << "," << y;
            }
        }
    }
}

TEST(Picture, ExtensionDecidesTheKindWithoutRegardToCase) {
    TPicture picture;
    picture.Assign(Flat(2, 2, clRed));
    const TBitmap before = picture.Bitmap();
    auto messageOf = [&](const std::string& name) {
        try {
            picture.LoadFromFile(name);
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf("/tmp/a.txt"), "Unknown picture file extension (.txt)");
    // The dot in the directory name must not count as the start of an extension.
    EXPECT_EQ(messageOf("/tmp/dir.d/noext"), "Unknown picture file extension (.)");
    // Failing at opening, not at the extension, shows that the mixed-case name was recognised.
    EXPECT_EQ(messageOf("/nonexistent/a.BmP"), "Cannot open file /nonexistent/a.BmP");
    EXPECT_NE(messageOf("/nonexistent/a.WMF").find("(.WMF)"), std::string::npos);
    EXPECT_EQ(picture.Bitmap(), before);
}
