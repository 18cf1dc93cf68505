#include "platform/controls/qt/QtConvert.h"

#include <QFontDatabase>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct FontCase {
    const char* Name;
    TFont font;
    friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.Name; }
};

bool HasBold(const QString& family) {
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::bold(family, style)) {
            return true;
        }
    }
    return false;
}

class StandIn : public ::testing::TestWithParam<FontCase> {};

} // namespace

// The faces the form data names are rarely installed; whatever stands in
// must still write Russian, in bold where asked.
TEST_P(StandIn, IsAnInstalledCyrillicFaceOfTheAskedWeightAndPixelHeight) {
    const TFont& font = GetParam().font;
    const QFont q = ToQFont(font);
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Cyrillic).contains(q.family()))
        << q.family().toStdString();
    if (font.Bold) {
        EXPECT_TRUE(HasBold(q.family())) << q.family().toStdString();
    }
    EXPECT_EQ(q.bold(), font.Bold);
    EXPECT_EQ(q.pixelSize(), -font.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, StandIn,
    ::testing::Values(FontCase{"window_font", {.Name = "MS Sans Serif", .Height = -11}},
                      FontCase{"accent_font",
                               {.Name = "Comic Sans MS", .Height = -12, .Bold = true}},
                      FontCase{"unknown_face", {.Name = "No Such Face", .Height = -11}}),
    [](const auto& row) { return row.param.Name; });

TEST(StandIn, AnInstalledCyrillicFaceIsKept) {
    EXPECT_EQ(ToQFont({.Name = "DejaVu Sans", .Height = -11}).family(), "DejaVu Sans");
}
