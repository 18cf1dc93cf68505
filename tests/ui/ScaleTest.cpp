// The main window at the device pixel ratio the process runs at: CTest runs
// this program once per scale factor a desktop may set, with the ratio the
// window must get in KADROLET_EXPECTED_RATIO. The pixels checked are the
// ones the screen gets: the window's backing store, in device pixels.
#include "platform/controls/TApplication.h"
#include "platform/controls/TBevel.h"
#include "platform/controls/TImage.h"
#include "tests/support/TestPictures.h"
#include "tests/ui/StartedApplication.h"
#include "ui/UAnime.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

double ExpectedRatio() {
    const QByteArray ratio = qgetenv("KADROLET_EXPECTED_RATIO");
    return ratio.isEmpty() ? 1.0 : ratio.toDouble();
}

QRgb Rgb(TPixel p) {
    return qRgb(RedOf(p), GreenOf(p), BlueOf(p));
}

std::string Hex(QRgb rgb) {
    std::ostringstream text;
    text << std::hex << (rgb & 0xFFFFFFu);
    return text.str();
}

std::string At(int x, int y) {
    return "device pixel " + std::to_string(x) + "," + std::to_string(y);
}

// Two colours that appear nowhere else in the window, in turn, so that a
// blend, a pixel of the wrong one and a pixel nobody painted all show.
TBitmap TwoColourCheckerboard(int width, int height) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.SetPixel(x, y, (x + y) % 2 == 0 ? PixelOf(255, 0, 0) : PixelOf(0, 0, 255));
        }
    }
    return b;
}

// Every pixel a colour of its own, neighbours two steps apart in red or
// green, so that a blend of two is a colour of neither and a pixel shown in
// another's place shows.
TBitmap Spaced(int width, int height) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.SetPixel(
                x, y,
                PixelOf(static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 0x33));
        }
    }
    return b;
}

// Colours as compared: without the alpha byte.
constexpr QRgb Grey = 0x808080;
constexpr QRgb White = 0xFFFFFF;

// Device pixel positions of a logical coordinate, at the ratio.
struct DeviceGrid {
    double ratio;

    // The first device pixel that lies wholly right of (below) the logical
    // coordinate, and the first that reaches past it.
    int WholeFrom(int logical) const { return static_cast<int>(std::ceil(logical * ratio)); }
    int PartFrom(int logical) const { return static_cast<int>(std::floor(logical * ratio)); }
    // The device pixel under the centre of a logical pixel.
    int Centre(int logical) const { return static_cast<int>(std::floor((logical + 0.5) * ratio)); }
    // The logical pixels a device pixel overlaps, first and last.
    int FirstUnder(int device) const { return static_cast<int>(std::floor(device / ratio)); }
    int LastUnder(int device) const {
        return static_cast<int>(std::ceil((device + 1) / ratio)) - 1;
    }
};

// Where the picture, drawn with its top-left corner at the logical `origin`
// and clipped to `visible`, is not pure nearest-neighbour: a device pixel
// wholly inside what shows of it that has no colour of a picture pixel it
// overlaps, a picture pixel whose centre does not show it, or a device pixel
// on the edges that is neither a colour of the picture pixels it overlaps
// nor `around`. Empty when nowhere.
std::string NearestNeighbourDifference(const QImage& shown, const DeviceGrid& grid, QPoint origin,
                                       const TBitmap& picture, QRgb around, QRect visible) {
    const auto pixel = [&](int x, int y) {
        return Rgb(picture.Pixel(x - origin.x(), y - origin.y())) & 0xFFFFFFu;
    };
    const QRect showing = QRect(origin, QSize(picture.Width(), picture.Height())) & visible;
    const int left = showing.left();
    const int top = showing.top();
    const int right = left + showing.width();
    const int bottom = top + showing.height();
    for (int y = grid.PartFrom(top); y < grid.WholeFrom(bottom); ++y) {
        for (int x = grid.PartFrom(left); x < grid.WholeFrom(right); ++x) {
            const bool whole = x >= grid.WholeFrom(left) && x + 1 <= grid.PartFrom(right) &&
                               y >= grid.WholeFrom(top) && y + 1 <= grid.PartFrom(bottom);
            const QRgb got = shown.pixel(x, y) & 0xFFFFFFu;
            if (!whole && got == around) {
                continue;
            }
            bool found = false;
            for (int ly = std::max(grid.FirstUnder(y), top);
                 !found && ly <= std::min(grid.LastUnder(y), bottom - 1); ++ly) {
                for (int lx = std::max(grid.FirstUnder(x), left);
                     !found && lx <= std::min(grid.LastUnder(x), right - 1); ++lx) {
                    found = got == pixel(lx, ly);
                }
            }
            if (!found) {
                return At(x, y) + " is " + Hex(got) + ", no colour of the picture pixels it shows";
            }
        }
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const int dx = grid.Centre(x);
            const int dy = grid.Centre(y);
            if ((shown.pixel(dx, dy) & 0xFFFFFFu) != pixel(x, y)) {
                return "picture pixel " + std::to_string(x - origin.x()) + "," +
                       std::to_string(y - origin.y()) + " is lost: " + At(dx, dy) + " is " +
                       Hex(shown.pixel(dx, dy));
            }
        }
    }
    return {};
}

// The first device pixel of `rect` whose colour is not in `colours`; empty
// when none.
std::string OffColour(const QImage& shown, const QRect& rect, const std::set<QRgb>& colours) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (!colours.contains(shown.pixel(x, y) & 0xFFFFFFu)) {
                return At(x, y) + " is " + Hex(shown.pixel(x, y));
            }
        }
    }
    return {};
}

struct ScaledWindow : ::testing::Test {
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    TForm1* form = nullptr;
    const double ratio = ExpectedRatio();
    const DeviceGrid grid{ratio};

    ScaledWindow() {
        StartApplication(*app);
        app->CreateForm(form);
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->WidgetForTest()));
    }

    // What the screen shows of the window: every control painted as the
    // toolkit paints it for the screen, a changed picture repainted alone.
    QImage Shown() const {
        // Updates the toolkit has put off (it gathers them for a few
        // milliseconds) are painted first.
        QTest::qWait(20);
        // Read between the calls that make the store's pixels available, as
        // painting does; nothing is painted.
        QBackingStore* store = form->WidgetForTest()->backingStore();
        store->beginPaint(QRegion());
        QImage shown;
        if (QPaintDevice* device = store->paintDevice();
            device != nullptr && device->devType() == QInternal::Image) {
            shown = static_cast<const QImage*>(device)->convertToFormat(QImage::Format_RGB32);
        }
        store->endPaint();
        return shown;
    }

    // The control's top-left corner in the window, in logical pixels.
    QPoint Origin(const TControl& control) const {
        return control.WidgetForTest()->mapTo(form->WidgetForTest(), QPoint(0, 0));
    }

    std::array<TImage*, 8> SlotImages() const {
        return {form->Image1, form->Image2, form->Image3, form->Image4,
                form->Image5, form->Image6, form->Image7, form->Image8};
    }
    std::array<TBevel*, 8> Bevels() const {
        return {form->Bevel1, form->Bevel2, form->Bevel3, form->Bevel4,
                form->Bevel5, form->Bevel6, form->Bevel7, form->Bevel8};
    }
};

} // namespace

TEST_F(ScaledWindow, KeepsItsLogicalSizeAndTakesTheFactorsSizeInDevicePixels) {
    const QWidget* w = form->WidgetForTest();
    EXPECT_DOUBLE_EQ(w->devicePixelRatioF(), ratio);
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(),
              Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    EXPECT_EQ(w->size(), QSize(665, 312));
    EXPECT_EQ(Shown().size(), QSize(static_cast<int>(std::lround(665 * ratio)),
                                    static_cast<int>(std::lround(312 * ratio))));
}

TEST_F(ScaledWindow, SlotPicturesAreNearestNeighbourWithTheBevelsGreyRightRoundThem) {
    const TBitmap picture = TwoColourCheckerboard(70, 70);
    // The first paint shows the placeholder; each new picture is then
    // painted over it alone, as a load does.
    Shown();
    for (TImage* image : SlotImages()) {
        image->Picture().Assign(picture);
    }
    const QImage shown = Shown();
    for (const TImage* image : SlotImages()) {
        const QPoint origin = Origin(*image);
        SCOPED_TRACE("the slot at " + std::to_string(origin.x()));
        EXPECT_EQ(NearestNeighbourDifference(shown, grid, origin, picture, Grey,
                                             QRect(origin, QSize(70, 70))),
                  "");
        // The bevel's inside, the panel's grey, right round the picture.
        const QRect around(grid.PartFrom(origin.x()) - 1, grid.PartFrom(origin.y()) - 1,
                           grid.WholeFrom(origin.x() + 70) - grid.PartFrom(origin.x()) + 2,
                           grid.WholeFrom(origin.y() + 70) - grid.PartFrom(origin.y()) + 2);
        EXPECT_EQ(OffColour(shown, QRect(around.topLeft(), QSize(around.width(), 1)), {Grey}), "");
        EXPECT_EQ(OffColour(shown, QRect(around.bottomLeft(), QSize(around.width(), 1)), {Grey}),
                  "");
        EXPECT_EQ(OffColour(shown, QRect(around.topLeft(), QSize(1, around.height())), {Grey}), "");
        EXPECT_EQ(OffColour(shown, QRect(around.topRight(), QSize(1, around.height())), {Grey}),
                  "");
    }
}

TEST_F(ScaledWindow, BevelsHaveOnlyTheirColoursAndUnbrokenLines) {
    const QImage shown = Shown();
    for (const TBevel* bevel : Bevels()) {
        const QPoint o = Origin(*bevel);
        SCOPED_TRACE("the bevel at " + std::to_string(o.x()));
        // Its frame and the panel inside it, round the slot picture: the
        // light and the dark colour (the panel's grey), nothing between.
        const QRect frame(grid.PartFrom(o.x()), grid.PartFrom(o.y()),
                          grid.WholeFrom(o.x() + 79) - grid.PartFrom(o.x()),
                          grid.WholeFrom(o.y() + 81) - grid.PartFrom(o.y()));
        const int above = grid.PartFrom(o.y() + 6) - grid.PartFrom(o.y());
        EXPECT_EQ(
            OffColour(shown, QRect(frame.topLeft(), QSize(frame.width(), above)), {White, Grey}),
            "")
            << "above the picture";
        EXPECT_EQ(OffColour(shown,
                            QRect(frame.left(), grid.WholeFrom(o.y() + 76), frame.width(),
                                  frame.bottom() + 1 - grid.WholeFrom(o.y() + 76)),
                            {White, Grey}),
                  "")
            << "below the picture";
        // The light line of the lowered frame, one logical pixel inside the
        // dark one: from the second column to the one before the dark right
        // edge along the top, from the second row to the one before the
        // dark bottom edge down the left.
        for (int x = 1; x <= 76; ++x) {
            const int dx = grid.Centre(o.x() + x);
            ASSERT_EQ(Hex(shown.pixel(dx, grid.Centre(o.y() + 1))), Hex(White))
                << "the light top line at logical column " << x;
            ASSERT_EQ(Hex(shown.pixel(dx, grid.Centre(o.y()))), Hex(Grey))
                << "the dark line above it at logical column " << x;
        }
        for (int y = 1; y <= 78; ++y) {
            const int dy = grid.Centre(o.y() + y);
            ASSERT_EQ(Hex(shown.pixel(grid.Centre(o.x() + 1), dy)), Hex(White))
                << "the light left line at logical row " << y;
        }
        // The light bottom and right lines, just outside the dark ones.
        for (int x = 1; x <= 78; ++x) {
            ASSERT_EQ(Hex(shown.pixel(grid.Centre(o.x() + x), grid.Centre(o.y() + 80))), Hex(White))
                << "the light bottom line at logical column " << x;
        }
        for (int y = 1; y <= 80; ++y) {
            ASSERT_EQ(Hex(shown.pixel(grid.Centre(o.x() + 78), grid.Centre(o.y() + y))), Hex(White))
                << "the light right line at logical row " << y;
        }
    }
}

TEST_F(ScaledWindow, PreviewShowsTheFrameNearestNeighbour) {
    const TBitmap picture = TwoColourCheckerboard(70, 70);
    Shown();
    form->Image1->Picture().Assign(picture);
    ComposeAndShow(*form->Image1, *form->Anime);
    const QPoint origin = Origin(*form->Anime);
    EXPECT_EQ(NearestNeighbourDifference(Shown(), grid, origin, picture, Grey,
                                         QRect(origin, QSize(70, 70))),
              "");
}

// Pictures of other sizes are centred in their slot and clipped to it,
// which puts their edges between device pixels in other places; where a
// picture overhangs, it is cut at the slot's edge, not squeezed into it.
TEST_F(ScaledWindow, CentredAndClippedSlotPicturesAreNearestNeighbourToo) {
    const std::array<QSize, 4> sizes{QSize(101, 51), QSize(33, 17), QSize(71, 69), QSize(3, 120)};
    Shown();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SlotImages()[i]->Picture().Assign(Spaced(sizes[i].width(), sizes[i].height()));
    }
    const QImage shown = Shown();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        TImage& image = *SlotImages()[i];
        const QSize size = sizes[i];
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        const QPoint slot = Origin(image);
        const QPoint origin = slot + QPoint((70 - size.width()) / 2, (70 - size.height()) / 2);
        EXPECT_EQ(NearestNeighbourDifference(shown, grid, origin, image.Picture().Bitmap(), Grey,
                                             QRect(slot, QSize(70, 70))),
                  "");
    }
}

TEST_F(ScaledWindow, IsCentredOnTheScreenWhenItFitsElseAtItsTopLeftCorner) {
    const QWidget* w = form->WidgetForTest();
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
