// The metafiles Inkscape and LibreOffice wrote draw as both programs draw
// them, wherever each draws them right (RealMetafiles.h says where not).
// Our drawings and, for a disagreement, a picture of what is unexplained are
// left in the build tree (renderings/) to be looked at.

#include "PictureAgreement.h"
#include "PngPicture.h"
#include "RealMetafiles.h"
#include "platform/graphics/Exception.h"
#include "platform/metafile/MetafileReader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string OutputDir = KADROLET_METAFILE_OUTPUT_DIR;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The fixture called name drawn by our reader, its kind taken from its
// extension; nothing, with the test failed, when it is missing or refused.
std::optional<TBitmap> DrawFixture(const std::string& name) {
    const std::string path = MetafileFixtureDir + "/" + name;
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    if (bytes.empty()) {
        ADD_FAILURE() << path << " is missing or empty";
        return std::nullopt;
    }
    const MetafileKind kind = name.ends_with(".emf") ? MetafileKind::Emf : MetafileKind::Wmf;
    try {
        return ReadMetafile(bytes, kind);
    } catch (const Exception& e) {
        ADD_FAILURE() << name << " refused: " << e.Message();
        return std::nullopt;
    }
}

class RealMetafiles : public testing::TestWithParam<RealMetafile> {};

TEST_P(RealMetafiles, DrawAsBothRenderersDoWhereEachIsRight) {
    const RealMetafile& m = GetParam();
    const std::optional<TBitmap> drawn = DrawFixture(m.Name);
    if (!drawn) {
        return;
    }
    const TBitmap& got = *drawn;
    std::filesystem::create_directories(OutputDir);
    const std::string stem = OutputDir + "/" + m.Name;
    WritePng(got, stem + ".ours.png");

    struct Reference {
        const char* Renderer;
        const char* Suffix;
        TBitmap Picture;
        const std::vector<TRect>& Wrong;
    };
    const Reference references[] = {
        {"LibreOffice", "lo", m.LibreOfficeReference(), m.LibreOfficeWrong},
        {"Inkscape", "ink", m.InkscapeReference(), m.InkscapeWrong},
    };
    for (const Reference& ref : references) {
        ASSERT_FALSE(ref.Picture.Empty()) << ref.Renderer << "'s reference of " << m.Name;
        const agreement::Result r = agreement::Compare(got, ref.Picture, ref.Wrong);
        const std::string difference = stem + ".vs-" + ref.Suffix + ".png";
        std::cout << m.Name << ": " << got.Width() << "x" << got.Height() << ", against "
                  << ref.Renderer << "'s " << ref.Picture.Width() << "x" << ref.Picture.Height()
                  << ": " << r.Share * 100 << "% unexplained, " << r.WorstTile * 100
                  << "% in the worst tile\n";
        const std::string wrong = agreement::Disagreement(r);
        if (!wrong.empty()) {
            WritePng(agreement::DifferencePicture(got, r), difference);
        }
        EXPECT_EQ(wrong, "") << "against " << ref.Renderer << "'s rendering; unexplained pixels"
                             << " in red: " << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealMetafiles, testing::ValuesIn(realmetafile::All),
                         [](const auto& c) { return realmetafile::TestName(c.param); });

// The positions, along one axis of the area, of the lines in which every
// pixel is within the tolerance of colour.
std::vector<int> LinesOf(const TBitmap& b, const TRect& area, TPixel colour, bool columns) {
    const auto near = [&](TPixel p) {
        const int dr = RedOf(p) - RedOf(colour);
        const int dg = GreenOf(p) - GreenOf(colour);
        const int db = BlueOf(p) - BlueOf(colour);
        return dr * dr + dg * dg + db * db <=
               agreement::ColourTolerance * agreement::ColourTolerance;
    };
    std::vector<int> lines;
    const int from = columns ? area.Left : area.Top;
    const int to = columns ? area.Right : area.Bottom;
    for (int i = from; i < to; ++i) {
        bool whole = true;
        for (int j = columns ? area.Top : area.Left; j < (columns ? area.Bottom : area.Right);
             ++j) {
            whole = whole && near(columns ? b.Pixel(i, j) : b.Pixel(j, i));
        }
        if (whole) {
            lines.push_back(i);
        }
    }
    return lines;
}

// GDI's hatched brushes are 8 × 8 device-pixel patterns, which neither
// reference draws (RealMetafiles.h): the picture fixture's cross-hatched
// rectangle is judged by its lines, one pixel wide and eight apart both
// ways, on the white that a transparent background leaves.
TEST(RealMetafileHatch, CrossHatchRepeatsEveryEightPixels) {
    for (const char* name : {"ink_picture.emf", "ink_picture.wmf"}) {
        SCOPED_TRACE(name);
        const std::optional<TBitmap> drawn = DrawFixture(name);
        if (!drawn) {
            continue;
        }
        const TBitmap& got = *drawn;
        ASSERT_GE(got.Width(), 192);
        ASSERT_GE(got.Height(), 112);
        const TRect inside = Rect(14, 74, 186, 106); // within the rectangle's black border
        const TPixel pink = PixelOf(255, 195, 195);
        for (const bool columns : {true, false}) {
            const std::vector<int> lines = LinesOf(got, inside, pink, columns);
            const int across = columns ? inside.Width() : inside.Height();
            EXPECT_GE(lines.size(), static_cast<std::size_t>(across / 8 - 1))
                << (columns ? "vertical" : "horizontal") << " lines";
            for (std::size_t i = 1; i < lines.size(); ++i) {
                EXPECT_EQ(lines[i] - lines[i - 1], 8)
                    << (columns ? "columns " : "rows ") << lines[i - 1] << " and " << lines[i];
            }
        }
        // Between the lines, the ground shows through.
        const std::vector<int> columns = LinesOf(got, inside, pink, true);
        const std::vector<int> rows = LinesOf(got, inside, pink, false);
        if (!columns.empty() && !rows.empty()) {
            EXPECT_EQ(got.Pixel(columns[0] + 4, rows[0] + 4), PixelOf(255, 255, 255));
        }
    }
}

// GDI dashes a geometric pen at any width (the EMF's extended pen), but draws
// a classic pen wider than one unit solid whatever its style (the WMF's):
// the shapes fixture's dashed line, 3 pixels wide along y = 152 from x = 10
// to 130, shows gaps in the one and none in the other. Too thin for the
// agreement measure to see.
TEST(RealMetafilePens, WidePensAreDashedOnlyWhenGeometric) {
    for (const auto& [name, dashed] :
         {std::pair{"ink_shapes.emf", true}, std::pair{"ink_shapes.wmf", false}}) {
        SCOPED_TRACE(name);
        const std::optional<TBitmap> drawn = DrawFixture(name);
        if (!drawn) {
            continue;
        }
        const TBitmap& got = *drawn;
        ASSERT_GE(got.Height(), 160);
        int gaps = 0;
        bool inGap = false;
        for (int x = 14; x < 126; ++x) {
            const TPixel p = got.Pixel(x, 152);
            const bool ink = RedOf(p) + GreenOf(p) + BlueOf(p) < 200;
            gaps += !ink && !inGap;
            inGap = !ink;
        }
        if (dashed) {
            EXPECT_GE(gaps, 5) << "a 12-and-6 dash over 112 pixels";
        } else {
            EXPECT_EQ(gaps, 0) << "a wide classic pen draws solid";
        }
    }
}

// The extent of the dark ink within an area of a picture: left, top,
// right, bottom (inclusive), or all -1 for none.
TRect DarkInk(const TBitmap& b, const TRect& area) {
    TRect ink{-1, -1, -1, -1};
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            const TPixel p = b.Pixel(x, y);
            if (RedOf(p) + GreenOf(p) + BlueOf(p) >= 300) {
                continue;
            }
            ink = ink.Left < 0 ? TRect{x, y, x, y}
                               : TRect{std::min(ink.Left, x), std::min(ink.Top, y),
                                       std::max(ink.Right, x), std::max(ink.Bottom, y)};
        }
    }
    return ink;
}

// LibreOffice writes its own font width into a WMF's font record, which for
// a font of natural shape is the height; both references draw such text
// unstretched. The sizes fixture's bold "Tb 28" (width 741 for height
// -740) came out more than twice as wide; its other lines (width 0) show
// the font heights agree.
TEST(RealMetafileText, LibreOfficeFontsAreAsLargeAsBothReferencesDrawThem) {
    const std::optional<TBitmap> drawn = DrawFixture("lo_sizes.wmf");
    if (!drawn) {
        return;
    }
    const RealMetafile sizes{"lo_sizes.wmf", {}, {}, {}};
    const struct {
        const char* What;
        TRect Area;
    } lines[] = {{"bold Tb 28", Rect(118, 0, 226, 26)},
                 {"Arial 22", Rect(2, 26, 112, 52)},
                 {"Big 40", Rect(0, 56, 116, 104)}};
    for (const TBitmap& reference : {sizes.LibreOfficeReference(), sizes.InkscapeReference()}) {
        ASSERT_EQ(reference.Width(), drawn->Width());
        for (const auto& line : lines) {
            const TRect got = DarkInk(*drawn, line.Area);
            const TRect want = DarkInk(reference, line.Area);
            EXPECT_NEAR(got.Right - got.Left, want.Right - want.Left, 3) << line.What;
            EXPECT_NEAR(got.Bottom - got.Top, want.Bottom - want.Top, 2) << line.What;
        }
    }
}

} // namespace
