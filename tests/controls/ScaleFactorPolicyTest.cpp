#include "platform/controls/qt/ScaleFactorPolicy.h"

#include <QByteArray>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct FactorCase {
    const char* Name;
    const char* variable;
    const char* given;
    friend void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.Name; }
};

class DesktopFactor : public ::testing::TestWithParam<FactorCase> {
protected:
    void TearDown() override {
        qunsetenv(GetParam().variable);
        qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    }
};

} // namespace

// What the desktop sets reaches the toolkit as it stands: no factor is
// rounded, and a rounding policy in the environment is dropped.
TEST_P(DesktopFactor, ReachesTheToolkitUnrounded) {
    const FactorCase& c = GetParam();
    qputenv(c.variable, c.given);
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Round");
    UseExactScaleFactors();
    EXPECT_EQ(qgetenv(c.variable), QByteArray(c.given));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY"));
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(),
              Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, DesktopFactor,
    ::testing::Values(
        FactorCase{"one", "QT_SCALE_FACTOR", "1"},
        FactorCase{"one_and_a_quarter", "QT_SCALE_FACTOR", "1.25"},
        FactorCase{"one_and_a_half", "QT_SCALE_FACTOR", "1.5"},
        FactorCase{"one_and_three_quarters", "QT_SCALE_FACTOR", "1.75"},
        FactorCase{"two_and_a_half", "QT_SCALE_FACTOR", "2.5"},
        FactorCase{"below_one", "QT_SCALE_FACTOR", "0.4"},
        FactorCase{"spaces_around", "QT_SCALE_FACTOR", " 1.75 "},
        FactorCase{"not_a_number", "QT_SCALE_FACTOR", "big"},
        FactorCase{"screens_by_position", "QT_SCREEN_SCALE_FACTORS", "1.5;1.25"},
        FactorCase{"screens_by_name", "QT_SCREEN_SCALE_FACTORS", "eDP-1=1.75;HDMI-1=1.25;"},
        FactorCase{"screen_with_a_bad_entry", "QT_SCREEN_SCALE_FACTORS", "DP-2=wide;DP-3=2.6"}),
    [](const auto& row) { return row.param.Name; });
