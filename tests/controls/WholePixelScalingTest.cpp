/*
 * Feeds scale factors as text to two rounding functions and compares the text that comes back. One
 * takes a single factor, the other a semicolon-separated list of screens. Both suites share the
 * row type and the lambda that names a test after its row.
 */
#include "platform/controls/qt/WholePixelScaling.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct FactorCase {
    const char* Name;
    const char* given;
    const char* rounded;
    friend void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.Name; }
};

class ScaleFactor : public ::testing::TestWithParam<FactorCase> {};
class ScreenScaleFactors : public ::testing::TestWithParam<FactorCase> {};

auto CaseName = [](const auto& row) {
    return row.param.Name;
};

} // namespace

TEST_P(ScaleFactor, RoundsToTheNearestWholeFactor) {
    EXPECT_EQ(RoundedScaleFactor(GetParam().given), GetParam().rounded);
}

// Halves go up, so 2.5 gives 3, and a small positive factor is held at 1: 0.4 does not become 0.
// Text that is not wholly a positive number comes back unchanged, so 1.5x is not read as 1.5.
INSTANTIATE_TEST_SUITE_P(
    Factors, ScaleFactor,
    ::testing::Values(
        FactorCase{"one", "1", "1"}, FactorCase{"one_and_a_quarter", "1.25", "1"},
        FactorCase{"one_and_a_half_rounds_up", "1.5", "2"},
        FactorCase{"one_and_three_quarters", "1.75", "2"}, FactorCase{"two", "2", "2"},
        FactorCase{"two_and_a_half", "2.5", "3"}, FactorCase{"three", "3.0", "3"},
        FactorCase{"below_a_half_stays_one", "0.4", "1"},
        FactorCase{"spaces_around", " 1.75 ", "2"}, FactorCase{"not_a_number_stays", "big", "big"},
        FactorCase{"trailing_text_stays", "1.5x", "1.5x"}, FactorCase{"zero_stays", "0", "0"},
        FactorCase{"negative_stays", "-2", "-2"}, FactorCase{"empty_stays", "", ""}),
    CaseName);

TEST_P(ScreenScaleFactors, RoundsEveryScreensFactorAndKeepsTheNames) {
    EXPECT_EQ(RoundedScreenScaleFactors(GetParam().given), GetParam().rounded);
}

// Names and a closing semicolon survive, and an unreadable entry does not stop its neighbours:
// DP-2=wide stays while DP-3=2.6 becomes DP-3=3.
INSTANTIATE_TEST_SUITE_P(
    Lists, ScreenScaleFactors,
    ::testing::Values(FactorCase{"one_screen", "1.25", "1"},
                      FactorCase{"by_position", "1.5;1.25", "2;1"},
                      FactorCase{"by_name", "eDP-1=1.75;HDMI-1=1.25;", "eDP-1=2;HDMI-1=1;"},
                      FactorCase{"bad_entry_stays", "DP-2=wide;DP-3=2.6", "DP-2=wide;DP-3=3"}),
    CaseName);
