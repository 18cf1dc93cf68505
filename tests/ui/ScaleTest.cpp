// The main window at the device pixel ratio the process runs at: CTest runs
// this program once per scale factor a desktop may set, with the whole ratio
// the window must get in KADROLET_EXPECTED_RATIO.
#include "platform/controls/TApplication.h"
#include "platform/controls/TBevel.h"
#include "platform/controls/TImage.h"
#include "tests/support/TestPictures.h"
#include "tests/ui/StartedApplication.h"
#include "ui/UAnime.h"

#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace {

int ExpectedRatio() {
    const QByteArray ratio = qgetenv("KADROLET_EXPECTED_RATIO");
    return ratio.isEmpty() ? 1 : ratio.toInt();
}

std::string Hex(QRgb rgb) {
    std::ostringstream text;
    text << std::hex << (rgb & 0xFFFFFFu);
    return text.str();
}

// Where `shown` differs from `picture` drawn with every pixel a
// ratio × ratio block from `origin` on, in device pixels; empty when nowhere.
std::string BlockDifference(const QImage& shown, QPoint origin, const TBitmap& picture, int ratio) {
    for (int y = 0; y < picture.Height() * ratio; ++y) {
        for (int x = 0; x < picture.Width() * ratio; ++x) {
            const TPixel p = picture.Pixel(x / ratio, y / ratio);
            const QRgb expected = qRgb(RedOf(p), GreenOf(p), BlueOf(p));
            const QRgb got = shown.pixel(origin.x() + x, origin.y() + y);
            if ((got & 0xFFFFFFu) != (expected & 0xFFFFFFu)) {
                std::ostringstream text;
                text << "device pixel " << x << "," << y << " of the picture is " << Hex(got)
                     << ", not " << Hex(expected);
                return text.str();
            }
        }
    }
    return {};
}

// Every device pixel of `rect` that is not `rgb`; empty when none.
std::string OffColour(const QImage& shown, const QRect& rect, QRgb rgb) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if ((shown.pixel(x, y) & 0xFFFFFFu) != (rgb & 0xFFFFFFu)) {
                return "device pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                       Hex(shown.pixel(x, y));
            }
        }
    }
    return {};
}

struct ScaledWindow : ::testing::Test {
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    TForm1* form = nullptr;
    const int ratio = ExpectedRatio();

    ScaledWindow() {
        StartApplication(*app);
        app->CreateForm(form);
        form->Show();
    }

    QImage Shown() const { return form->Widget()->grab().toImage(); }

    // The control's top-left corner in the window, in device pixels.
    QPoint DeviceOrigin(const TControl& control) const {
        return control.Widget()->mapTo(form->Widget(), QPoint(0, 0)) * ratio;
    }
};

} // namespace

TEST_F(ScaledWindow, KeepsItsLogicalSizeAtAWholeDevicePixelRatio) {
    const QWidget* w = form->Widget();
    EXPECT_EQ(w->devicePixelRatioF(), ratio);
    EXPECT_EQ(w->size(), QSize(665, 312));
    EXPECT_EQ(Shown().size(), QSize(665 * ratio, 312 * ratio));
}

TEST_F(ScaledWindow, SlotPictureIsDrawnInWholeBlocksWithNothingLostAtTheEdges) {
    const TBitmap picture = Checkerboard(70, 70);
    form->Image1->Picture().Assign(picture);
    const QImage shown = Shown();
    const QPoint origin = DeviceOrigin(*form->Image1);
    EXPECT_EQ(BlockDifference(shown, origin, picture, ratio), "");
    // Right round the picture the bevel's inside shows the panel's grey.
    const QRect around(origin - QPoint(1, 1), QSize(70 * ratio + 2, 70 * ratio + 2));
    const QRgb grey = qRgb(128, 128, 128);
    EXPECT_EQ(OffColour(shown, QRect(around.topLeft(), QSize(around.width(), 1)), grey), "");
    EXPECT_EQ(OffColour(shown, QRect(around.bottomLeft(), QSize(around.width(), 1)), grey), "");
    EXPECT_EQ(OffColour(shown, QRect(around.topLeft(), QSize(1, around.height())), grey), "");
    EXPECT_EQ(OffColour(shown, QRect(around.topRight(), QSize(1, around.height())), grey), "");
}

TEST_F(ScaledWindow, BevelLineIsWholeDevicePixelsThickAlongItsLength) {
    const QImage shown = Shown();
    const QPoint origin = DeviceOrigin(*form->Bevel1);
    const QRgb white = qRgb(255, 255, 255);
    // The light line of the lowered frame: one logical pixel inside the dark
    // one, from the second column to the one before the dark right edge.
    const QRect light(origin + QPoint(ratio, ratio), QSize(76 * ratio, ratio));
    EXPECT_EQ(OffColour(shown, light, white), "") << "the light top line";
    // Just outside it: the dark line above, and below, right of the light
    // left line, the panel.
    const QRgb grey = qRgb(128, 128, 128);
    EXPECT_EQ(OffColour(shown, QRect(light.left(), light.top() - 1, light.width(), 1), grey), "")
        << "the dark line above it";
    EXPECT_EQ(
        OffColour(shown, QRect(light.left() + ratio, light.bottom() + 1, 75 * ratio, 1), grey), "")
        << "the panel below it";
}

TEST_F(ScaledWindow, PreviewShowsTheFrameInWholeBlocks) {
    const TBitmap picture = Checkerboard(70, 70);
    form->Image1->Picture().Assign(picture);
    ComposeAndShow(*form->Image1, *form->Anime);
    EXPECT_EQ(BlockDifference(Shown(), DeviceOrigin(*form->Anime), picture, ratio), "");
}

TEST_F(ScaledWindow, IsCentredOnTheScreenWhenItFitsElseAtItsTopLeftCorner) {
    const QWidget* w = form->Widget();
    const QRect area = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    if (frame.width() <= area.width() && frame.height() <= area.height()) {
        EXPECT_TRUE(area.contains(frame)) << "on the screen";
        // The frame is not known before the window is first shown: it may
        // move the centre by up to its own width.
        const QPoint off = frame.center() - area.center();
        EXPECT_LE(std::abs(off.x()), frame.width() - w->width()) << "centred across";
        EXPECT_LE(std::abs(off.y()), frame.height() - w->height()) << "centred down";
    } else {
        EXPECT_EQ(frame.topLeft(), area.topLeft());
    }
}
