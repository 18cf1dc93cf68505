// The largest real drawings are drawn, and the work budget refuses what no
// drawing needs, each bound counting its own kind of work. Counted in what
// the file asks for, the verdicts are the same in every build and under
// any load: these tests run in the release and the sanitizer trees alike.

#include "MetafilePictures.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/graphics/HostileCase.h"
#include "tests/support/MetafileWriter.h"
#include "tests/support/TechnicalDrawing.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

using namespace mfwriter;
using namespace mfwriter::emr;

namespace {

constexpr const char* TooComplex = "Metafile is too complex to draw";

// The large drawing's short lines: the other parts grow with them.
constexpr int LargeDrawingLines = 40000;

// Every bound of the program's budget halved.
MetafileLimits HalfLimits() {
    MetafileLimits l;
    l.MaxRecords /= 2;
    l.MaxPoints /= 2;
    l.PaintsPerPixel /= 2;
    l.MinPaintedPixels /= 2;
    l.MaxGlyphs /= 2;
    return l;
}

TPixel Gray(std::uint8_t level) {
    return PixelOf(level, level, level);
}

struct LargeCase {
    const char* Name;
    friend void PrintTo(const LargeCase& c, std::ostream* os) { *os << c.Name; }
    MetafileKind Kind;
    std::function<Bytes()> File;
    int Width;
};

Bytes FixtureFile(const char* name) {
    std::ifstream in(std::string(KADROLET_METAFILE_FIXTURE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LargeDrawing : public testing::TestWithParam<LargeCase> {};

// A drawing of the largest size a user tried, tens of thousands of records
// over the whole sheet, is drawn within half of every bound.
TEST_P(LargeDrawing, IsDrawnWithinHalfOfEveryBound) {
    const Bytes file = GetParam().File();
    ASSERT_FALSE(file.empty());
    const TBitmap picture = ReadMetafile(file, GetParam().Kind, HalfLimits());
    ASSERT_EQ(picture.Width(), GetParam().Width);
    ASSERT_EQ(picture.Height(), LargeDrawingHeight);
    // The frame's wide pen along the left edge, where little else is drawn
    // over it, and something drawn in every part of the sheet.
    int frame = 0;
    for (int y = 0; y < LargeDrawingHeight; ++y) {
        frame += picture.Pixel(20, y) == Gray(0x20) ? 1 : 0;
    }
    EXPECT_GT(frame, LargeDrawingHeight * 3 / 4);
    constexpr int Tile = 1000;
    for (int ty = 0; ty + Tile <= LargeDrawingHeight; ty += Tile) {
        for (int tx = 0; tx + Tile <= LargeDrawingWidth; tx += Tile) {
            int ink = 0;
            for (int y = ty; y < ty + Tile; y += 10) {
                for (int x = tx; x < tx + Tile; x += 10) {
                    ink += picture.Pixel(x, y) == White ? 0 : 1;
                }
            }
            EXPECT_GT(ink, 0) << "tile at " << tx << ", " << ty;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Metafile, LargeDrawing,
    testing::Values(LargeCase{"Emf", MetafileKind::Emf,
                              [] {
                                  return TechnicalDrawingEmf(LargeDrawingWidth, LargeDrawingHeight,
                                                             LargeDrawingLines);
                              },
                              LargeDrawingWidth},
                    LargeCase{"Wmf", MetafileKind::Wmf,
                              [] {
                                  return TechnicalDrawingWmf(LargeDrawingWidth, LargeDrawingHeight,
                                                             LargeDrawingLines);
                              },
                              LargeDrawingWidth},
                    // Inkscape rounds the frame up to whole millimetres.
                    LargeCase{"Inkscape", MetafileKind::Emf,
                              [] { return FixtureFile("large_ink_sheet.emf"); },
                              LargeDrawingWidth + 2}),
    [](const auto& c) { return std::string(c.param.Name); });

// A file that needs much of one kind of work, and the same limits but that
// kind's bound set below what the file needs.
struct BoundCase {
    const char* Name;
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.Name; }
    Bytes File;
    MetafileLimits Tight;
};

Bytes Polyline(int points) {
    Params p;
    p.I32s({0, 0, -1, -1}).U32(static_cast<std::uint32_t>(points));
    for (int i = 0; i < points; ++i) {
        p.I32s({i % 64, (i / 64) % 2 * 10});
    }
    return EmfRecord(emr::Polyline, p);
}

// A bitmap record of a picture 2000 pixels square in a few bytes (RLE8),
// drawn into a 4-pixel square.
Bytes HugeRleBitmap() {
    bmpwriter::BmpLayout layout;
    layout.HeaderSize = 40;
    layout.BitsPerPixel = 8;
    layout.Compression = 1;
    layout.Palette = {0x000000, 0xFFFFFF};
    layout.ColorsUsed = 2;
    Bytes dib = bmpwriter::HeadersAndTable(layout, 2000, 2000, 2);
    const auto header = static_cast<std::uint32_t>(dib.size());
    dib.insert(dib.end(), {0, 1}); // end of bitmap
    return EmfStretchDib(0, 0, 4, 4, dib, header, 2000, 2000);
}

std::vector<BoundCase> BoundCases() {
    const auto emf = [](int size, std::vector<Bytes> records) {
        return EmfFile(EmfOfSize(size, size), records);
    };
    const auto with = [](auto change) {
        MetafileLimits l;
        change(l);
        return l;
    };
    std::vector<Bytes> states(5000, EmfRecord(SetTextColor, Params().U32(RefBlue)));
    states.push_back(EmfRectangle(1, 1, 5, 5));
    std::vector<Bytes> fills{EmfCreateBrush(1, 0, RefRed), EmfSelect(1)};
    fills.insert(fills.end(), 100, EmfRectangle(0, 0, 1001, 1001));
    std::vector<Bytes> texts;
    for (int i = 0; i < 1000; ++i) {
        texts.push_back(EmfExtTextOutW(0, 10, std::u16string(100, u'W')));
    }
    return {
        {"Records", emf(16, states), with([](MetafileLimits& l) { l.MaxRecords = 4000; })},
        {"Points", emf(64, {Polyline(100'000)}),
         with([](MetafileLimits& l) { l.MaxPoints = 50'000; })},
        {"PixelsFilled", emf(1000, fills), with([](MetafileLimits& l) {
             l.PaintsPerPixel = 1;
             l.MinPaintedPixels = 50'000'000;
         })},
        {"PixelsDecoded", emf(4, {HugeRleBitmap()}), with([](MetafileLimits& l) {
             l.PaintsPerPixel = 1;
             l.MinPaintedPixels = 3'000'000;
         })},
        {"Glyphs", emf(64, texts), with([](MetafileLimits& l) { l.MaxGlyphs = 50'000; })},
    };
}

class Bound : public testing::TestWithParam<BoundCase> {};

TEST_P(Bound, RefusesOnlyTheFileThatExceedsIt) {
    const auto read = [](const MetafileLimits& limits) {
        return [&limits](const Bytes& f) {
            return ReadMetafile(f, MetafileKind::Emf, limits);
        };
    };
    EXPECT_EQ(RefusalOf(read(MetafileLimits{}), GetParam().File), "decoded");
    EXPECT_EQ(RefusalOf(read(GetParam().Tight), GetParam().File), TooComplex);
}

INSTANTIATE_TEST_SUITE_P(Metafile, Bound, testing::ValuesIn(BoundCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

} // namespace
