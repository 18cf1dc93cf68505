/*
 * Gives a placement function a screen area and a window size and checks the top left corner it
 * returns. The inputs are plain rectangles and sizes, so no window is opened. Each row of the
 * table is one test.
 */
#include "platform/controls/qt/WindowPlacement.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct PlacementCase {
    const char* Name;
    // The area need not start at 0, 0: a panel or a neighbouring screen shifts it, and the
    // expected corner includes that shift.
    QRect area;
    QSize window;
    QPoint expected;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.Name; }
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

} // namespace

TEST_P(Placement, CentresWhatFitsAndPutsTheRestAtTheTopLeftCorner) {
    const PlacementCase& c = GetParam();
    // A window that fits gets the area's corner plus half the spare room, rounded down: on the
    // second screen x is 1024 + (1280 - 665) / 2 = 1331. If either side is too long, both
    // coordinates fall back to the corner: in an area 664 wide, y is 0 and not (768 - 312) / 2 =
    // 228.
    EXPECT_EQ(PlacementOnScreen(c.area, c.window), c.expected);
}

// Screens in logical pixels, as the toolkit gives them at a scale factor:
// 1024 × 768 is 819 × 614 at 1.25, 683 × 512 at 1.5 and 585 × 439 at 1.75;
// 1280 × 1024 is 853 × 683 at 1.5; 1280 × 1024 and 1280 × 720 screens at
// scale 2 are 640 wide: narrower than the 665-wide window.
INSTANTIATE_TEST_SUITE_P(
    Screens, Placement,
    ::testing::Values(
        PlacementCase{"fits", QRect(0, 0, 1024, 768), QSize(665, 312), QPoint(179, 228)},
        PlacementCase{"fits_below_a_top_panel", QRect(0, 30, 1024, 738), QSize(665, 312),
                      QPoint(179, 243)},
        PlacementCase{"fits_exactly", QRect(0, 0, 665, 312), QSize(665, 312), QPoint(0, 0)},
        PlacementCase{"second_screen", QRect(1024, 0, 1280, 1024), QSize(665, 312),
                      QPoint(1331, 356)},
        PlacementCase{"fits_at_scale_1_25", QRect(0, 0, 819, 614), QSize(665, 312),
                      QPoint(77, 151)},
        PlacementCase{"fits_at_scale_1_5", QRect(0, 0, 683, 512), QSize(665, 312), QPoint(9, 100)},
        PlacementCase{"fits_a_wider_screen_at_scale_1_5", QRect(0, 0, 853, 683), QSize(665, 312),
                      QPoint(94, 185)},
        PlacementCase{"too_wide_at_scale_1_75", QRect(0, 0, 585, 439), QSize(665, 312),
                      QPoint(0, 0)},
        PlacementCase{"too_wide_at_scale_2", QRect(0, 0, 640, 512), QSize(665, 312), QPoint(0, 0)},
        PlacementCase{"too_wide_below_a_top_panel", QRect(0, 15, 640, 345), QSize(665, 312),
                      QPoint(0, 15)},
        PlacementCase{"too_tall", QRect(0, 0, 800, 300), QSize(665, 312), QPoint(0, 0)},
        PlacementCase{"a_pixel_too_wide", QRect(10, 0, 664, 768), QSize(665, 312), QPoint(10, 0)}),
    [](const auto& row) { return row.param.Name; });
