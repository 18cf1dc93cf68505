#include "resources/AppIcon.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Each size is the table scaled by a whole factor and centred: the pixel at
// (x, y) of the icon is the table's pixel at ((x - margin) × num / den, …)
// inside the scaled square and transparent outside it.
struct IconScaleCase {
    int size;
    int margin;
    int num; // table pixels per icon pixel, as num / den
    int den;
};

std::ostream& operator<<(std::ostream& os, const IconScaleCase& c) {
    return os << c.size << " px";
}

class AppIconAtSize : public testing::TestWithParam<IconScaleCase> {};

TEST_P(AppIconAtSize, IsTheTableScaledByAWholeFactorAndCentred) {
    const IconScaleCase c = GetParam();
    const TBitmap table = AppIconBitmap();
    const TBitmap icon = AppIconBitmap(c.size);
    ASSERT_EQ(icon.Width(), c.size);
    ASSERT_EQ(icon.Height(), c.size);
    const int scaled = AppIconSize * c.den / c.num;
    for (int y = 0; y < c.size; ++y) {
        for (int x = 0; x < c.size; ++x) {
            const int sx = x - c.margin;
            const int sy = y - c.margin;
            const bool inside = sx >= 0 && sy >= 0 && sx < scaled && sy < scaled;
            const TPixel want = inside ? table.Pixel(sx * c.num / c.den, sy * c.num / c.den) : 0;
            ASSERT_EQ(icon.Pixel(x, y), want) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySize, AppIconAtSize,
                         testing::Values(IconScaleCase{16, 0, 2, 1}, IconScaleCase{22, 3, 2, 1},
                                         IconScaleCase{24, 4, 2, 1}, IconScaleCase{32, 0, 1, 1},
                                         IconScaleCase{48, 8, 1, 1}, IconScaleCase{64, 0, 1, 2},
                                         IconScaleCase{128, 0, 1, 4}, IconScaleCase{256, 0, 1, 8}));

TEST(AppIcon, ThirtyTwoPixelsIsTheTableItself) {
    EXPECT_EQ(AppIconBitmap(32), AppIconBitmap());
}

} // namespace
