#include "platform/controls/qt/FontStandIn.h"
#include "platform/controls/qt/QtConvert.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A face the form data names, the fonts a system has, and what must draw it.
struct StandInCase {
    const char* name;
    const char* family;
    bool bold;
    QStringList cyrillic; // installed families that write Cyrillic
    QStringList withBold; // those of them with a bold style
    const char* expected;
    friend void PrintTo(const StandInCase& c, std::ostream* os) { *os << c.name; }
};

const QStringList AllFree{"Andika", "Comfortaa",   "Liberation Sans",
                          "Arimo",  "DejaVu Sans", "Noto Sans"};

class StandIn : public ::testing::TestWithParam<StandInCase> {};

const StandInCase StandInCases[] = {
    {"WindowFontTakesLiberationSansFirst", "MS Sans Serif", false, AllFree, AllFree,
     "Liberation Sans"},
    {"WindowFontTakesArimoWithoutLiberation",
     "MS Sans Serif",
     false,
     {"Arimo", "DejaVu Sans", "Noto Sans"},
     {},
     "Arimo"},
    {"WindowFontTakesDejaVuBeforeNoto",
     "MS Sans Serif",
     false,
     {"Noto Sans", "DejaVu Sans"},
     {},
     "DejaVu Sans"},
    {"AccentFontTakesACasualFaceFirst", "Comic Sans MS", true, AllFree, AllFree, "Andika"},
    {"AccentFontPassesOverACasualFaceWithoutBold",
     "Comic Sans MS",
     true,
     AllFree,
     {"Comfortaa", "DejaVu Sans"},
     "Comfortaa"},
    {"AccentFontFallsBackOnAPlainBoldFace",
     "Comic Sans MS",
     true,
     {"Andika", "Liberation Sans", "Noto Sans"},
     {"Liberation Sans"},
     "Liberation Sans"},
    {"AccentFontNameIsMatchedWhateverItsCase", "comic sans ms", false, AllFree, {}, "Andika"},
    {"InstalledCyrillicFaceIsKept", "DejaVu Sans", false, AllFree, {}, "DejaVu Sans"},
    {"InstalledFaceIsMatchedWhateverItsCase", "dejavu sans", false, AllFree, {}, "dejavu sans"},
    {"InstalledFaceWithoutBoldGivesWayWhenBoldIsAsked",
     "Noto Sans",
     true,
     AllFree,
     {"DejaVu Sans"},
     "DejaVu Sans"},
    {"FaceWithoutCyrillicGivesWay", "MS Sans Serif", false, {"DejaVu Sans"}, {}, "DejaVu Sans"},
    {"UnknownFaceTakesTheWindowFontsStandIns",
     "No Such Face",
     false,
     AllFree,
     {},
     "Liberation Sans"},
    {"NothingUsableKeepsTheNamedFace",
     "MS Sans Serif",
     false,
     {"Some Latin Face"},
     {},
     "MS Sans Serif"},
    {"NoBoldAnywhereKeepsTheNamedFace", "Comic Sans MS", true, AllFree, {}, "Comic Sans MS"},
};

} // namespace

// The faces the form data names are rarely installed; whatever stands in
// must still write Russian, in bold where asked.
TEST_P(StandIn, IsTheFirstUsableFace) {
    const StandInCase& c = GetParam();
    const auto hasBold = [&](const QString& family) {
        EXPECT_TRUE(c.cyrillic.contains(family, Qt::CaseInsensitive)) << family.toStdString();
        return c.withBold.contains(family, Qt::CaseInsensitive);
    };
    EXPECT_EQ(StandInFamily(QString::fromUtf8(c.family), c.bold, c.cyrillic, hasBold).toStdString(),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fonts, StandIn, ::testing::ValuesIn(StandInCases),
                         [](const auto& row) { return row.param.name; });

namespace {

struct SizeCase {
    const char* name;
    TFont font;
    int pixels;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class FontSize : public ::testing::TestWithParam<SizeCase> {};

} // namespace

// Whatever face stands in, the size is in pixels and the weight as asked.
TEST_P(FontSize, IsInPixelsAndOfTheAskedWeight) {
    const SizeCase& c = GetParam();
    const QFont q = ToQFont(c.font);
    EXPECT_EQ(q.pixelSize(), c.pixels);
    EXPECT_EQ(q.bold(), c.font.Bold);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontSize,
    ::testing::Values(
        SizeCase{"window_font", {.Name = "MS Sans Serif", .Height = -11}, 11},
        SizeCase{"accent_font", {.Name = "Comic Sans MS", .Height = -12, .Bold = true}, 12},
        SizeCase{"cell_height", {.Name = "MS Sans Serif", .Height = 13}, 13}),
    [](const auto& row) { return row.param.name; });
