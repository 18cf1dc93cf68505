#include "platform/controls/qt/IconConvert.h"
#include "platform/graphics/TIcon.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A square of one colour per side, so the picture shows which size was drawn.
TPixel ColourForSide(int side) {
    return 0xff000000U | static_cast<TPixel>(side);
}

struct DrawCount {
    int calls = 0;
};

TIcon CountingIcon(DrawCount& count) {
    return {.Sizes = {16, 32}, .Draw = [&count](int side) {
                ++count.calls;
                TBitmap picture(side, side);
                std::fill_n(picture.ScanLine(0), side * side, ColourForSide(side));
                return picture;
            }};
}

struct SizeCase {
    const char* Name;
    QSize asked;
    QSize got;
    int drawnSide;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.Name; }
};

class IconSize : public ::testing::TestWithParam<SizeCase> {};

} // namespace

TEST_P(IconSize, IsTheLargestOfferedSideThatFitsOrTheSmallestScaledDown) {
    const SizeCase& c = GetParam();
    DrawCount count;
    const QIcon icon = ToQIcon(CountingIcon(count));
    const QImage image = icon.pixmap(c.asked).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), c.got);
    EXPECT_EQ(image.pixel(c.got.width() / 2, c.got.height() / 2), ColourForSide(c.drawnSide));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, IconSize,
    ::testing::Values(SizeCase{"exact_small", QSize(16, 16), QSize(16, 16), 16},
                      SizeCase{"exact_large", QSize(32, 32), QSize(32, 32), 32},
                      SizeCase{"between", QSize(24, 24), QSize(16, 16), 16},
                      SizeCase{"above_all", QSize(64, 64), QSize(32, 32), 32},
                      SizeCase{"below_all", QSize(8, 8), QSize(8, 8), 16}));

TEST(Icon, OffersEverySizeAndDrawsOnlyWhenAskedKeepingNothing) {
    DrawCount count;
    const QIcon icon = ToQIcon(CountingIcon(count));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    EXPECT_EQ(count.calls, 0);
    static_cast<void>(icon.pixmap(QSize(32, 32)));
    static_cast<void>(icon.pixmap(QSize(32, 32)));
    EXPECT_EQ(count.calls, 2) << "no picture is kept between requests";
}

TEST(Icon, WithoutSizesIsNull) {
    EXPECT_TRUE(ToQIcon(TIcon{}).isNull());
}
