#include "platform/controls/TImage.h"
#include "tests/support/TestPictures.h"

#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

constexpr TPixel White = PixelOf(clWhite);
constexpr TPixel Gray = PixelOf(clGray);

// A grey window with one 70 × 70 image at (10, 10).
struct ImageHost : ::testing::Test {
    TWinControl host{nullptr, nullptr};
    TImage* image = Make<TImage>(&host, &host);

    ImageHost() {
        host.SetBounds(0, 0, 90, 90);
        host.SetColor(clGray);
        image->SetBounds(10, 10, 70, 70);
        host.WidgetForTest()->show();
    }

    // What the window shows at (x, y) of the image.
    TPixel Shown(const QImage& screen, int x, int y) const {
        return static_cast<TPixel>(screen.pixel(10 + x, 10 + y));
    }
};

} // namespace

TEST_F(ImageHost, CanvasOfAnEmptyPictureIsAWhiteBitmapOfTheControlsSize) {
    ASSERT_TRUE(image->Picture().Empty());
    image->Canvas();
    const TBitmap& b = image->Picture().Bitmap();
    EXPECT_EQ(b.Width(), 70);
    EXPECT_EQ(b.Height(), 70);
    EXPECT_EQ(b, TBitmap(70, 70));
}

TEST_F(ImageHost, EmptyPictureShowsTheParentsColour) {
    const QImage screen = host.WidgetForTest()->grab().toImage();
    EXPECT_EQ(Shown(screen, 0, 0), Gray);
    EXPECT_EQ(Shown(screen, 69, 69), Gray);
}

struct PlacementCase {
    const char* Name;
    int w, h;
    bool center;
    int left, top; // where the picture's top-left pixel lands in the control
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.Name; }
};

class ImagePlacement : public ImageHost, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ImagePlacement, PictureKeepsItsSizeAndIsClippedToTheControl) {
    const PlacementCase& c = GetParam();
    image->SetCenter(c.center);
    image->Picture().Assign(Numbered(c.w, c.h));
    const QImage screen = host.WidgetForTest()->grab().toImage();
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 70; ++x) {
            const int px = x - c.left;
            const int py = y - c.top;
            const bool covered = px >= 0 && py >= 0 && px < c.w && py < c.h;
            const TPixel expected = covered ? Numbered(c.w, c.h).Pixel(px, py) : Gray;
            ASSERT_EQ(Shown(screen, x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImagePlacement,
                         ::testing::Values(PlacementCase{"small_centred", 32, 32, true, 19, 19},
                                           PlacementCase{"large_centred", 100, 100, true, -15, -15},
                                           PlacementCase{"odd_overhang_centred", 73, 40, true, -1,
                                                         15},
                                           PlacementCase{"small_top_left", 32, 32, false, 0, 0},
                                           PlacementCase{"large_top_left", 100, 100, false, 0, 0}),
                         [](const auto& row) { return row.param.Name; });

TEST_F(ImageHost, DrawingOnThePictureShowsOnTheNextPaint) {
    image->SetCenter(true);
    image->Canvas().Brush.Color = clRed;
    image->Canvas().FillRect(Rect(0, 0, 10, 10));
    const QImage screen = host.WidgetForTest()->grab().toImage();
    EXPECT_EQ(Shown(screen, 5, 5), PixelOf(clRed));
    EXPECT_EQ(Shown(screen, 15, 15), White);
}

TEST_F(ImageHost, MouseDownReportsTheButtonAndTheSender) {
    std::vector<TMouseButton> seen;
    image->OnMouseDown = [&](TObject& sender, TMouseButton button, TShiftState, int, int) {
        EXPECT_EQ(&sender, image);
        seen.push_back(button);
    };
    QWidget* w = image->WidgetForTest();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(w, Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(seen,
              (std::vector{TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle}));
}

// What the window really shows after incremental repaints, not a fresh render.
TEST_F(ImageHost, ASmallPictureAfterACoveringOneShowsTheParentAgainOnScreen) {
    image->SetCenter(true);
    const auto onScreen = [&] {
        QTest::qWait(20); // let the pending repaints happen
        return host.WidgetForTest()->screen()->grabWindow(host.WidgetForTest()->winId()).toImage();
    };
    image->Picture().Assign(Numbered(100, 100));
    EXPECT_EQ(Shown(onScreen(), 0, 0), Numbered(100, 100).Pixel(15, 15));
    image->Picture().Assign(Numbered(32, 32));
    const QImage screen = onScreen();
    EXPECT_EQ(Shown(screen, 0, 0), Gray);
    EXPECT_EQ(Shown(screen, 19, 19), Numbered(32, 32).Pixel(0, 0));
}
