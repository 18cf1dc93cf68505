// Metafiles that must be refused, each with the message it is refused
// with, and hostile ones that must still draw, quickly: the drawing bounds
// cut their cost down instead of refusing them.
//
// A record whose own contents cannot be used (a count past its end, a
// bitmap that does not decode, an object index that names nothing) is
// skipped and the rest drawn; such a file is refused only when nothing
// else in it draws, with the skipped record's message. Every file of these
// tables holds its broken record and nothing that draws, so each keeps its
// verdict; SkippedRecordTest draws the same records beside a shape.

#include "MetafilePictures.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/graphics/HostileCase.h"
#include "tests/support/MetafileWriter.h"

#include <gtest/gtest.h>

using namespace mfwriter;
using namespace mfwriter::emr;

namespace {

constexpr const char* NotValid = "Metafile is not valid";
constexpr const char* TooLarge = "Bitmap image is too large";
constexpr const char* TooComplex = "Metafile is too complex to draw";

Bytes Emf(const std::vector<Bytes>& records) {
    return EmfFile(EmfOfSize(16, 16), records);
}

Bytes Wmf(const std::vector<Bytes>& records) {
    WmfHeader h;
    h.Placeable = true;
    h.Right = 16;
    h.Bottom = 16;
    return WmfFile(h, records);
}

Bytes Cut(Bytes file, std::size_t drop) {
    file.resize(file.size() - drop);
    return file;
}

// A file that names a PNG picture by the wrong extension.
const Bytes Png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
                0,    0,   1,   0,   0,    0,    1,    8,    2, 0, 0, 0,  0x90, 0x77, 0x53, 0xDE};

const Bytes Quad = PackedDib(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000});

// StretchDIBits with the bitmap's four offset and size fields as given.
Bytes StretchDib(std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                 std::uint32_t cbBits, const Bytes& dib = Quad) {
    return EmfRecord(StretchDiBits, Params()
                                        .I32s({0, 0, -1, -1})
                                        .I32s({0, 0, 0, 0, 2, 2})
                                        .U32(offBmi)
                                        .U32(cbBmi)
                                        .U32(offBits)
                                        .U32(cbBits)
                                        .U32(0)
                                        .U32(0x00CC0020)
                                        .I32s({4, 4})
                                        .Raw(dib));
}

std::vector<Bytes> Repeated(const Bytes& record, std::size_t n) {
    return std::vector<Bytes>(n, record);
}

// A 40-byte info header of a huge picture, as a bitmap record carries it.
Bytes HugeDib() {
    bmpwriter::BmpLayout layout;
    layout.HeaderSize = 40;
    layout.BitsPerPixel = 8;
    layout.Compression = 1; // RLE8: a few bytes claim a huge picture
    Bytes dib = bmpwriter::InfoHeader(layout, 40000, 40000, 2);
    dib.insert(dib.end(), {0, 1});
    return dib;
}

std::vector<HostileCase> EmfCases() {
    const Bytes good = Emf({EmfRectangle(1, 1, 5, 5)});
    EmfHeader bigFrame = EmfOfSize(16, 16);
    bigFrame.FrameRight = 2'000'000'000;
    EmfHeader negativeFrame = EmfOfSize(16, 16);
    negativeFrame.FrameRight = -100;
    EmfHeader longHeader = EmfOfSize(16, 16);
    longHeader.HeaderSize = 4000;
    EmfHeader longFile = EmfOfSize(16, 16);
    longFile.Bytes = 4000;
    EmfHeader fewHandles = EmfOfSize(16, 16);
    fewHandles.Handles = 4;
    return {
        {"Empty", {}, NotValid},
        {"PngRenamed", Png, NotValid},
        {"ClassicMetafileAsEnhanced", Wmf({}), NotValid},
        {"CutInARecord", Cut(good, 22), NotValid},
        {"CutAtARecordsEnd", Cut(good, 20), NotValid},
        {"NoEndOfFileRecord", EmfFile(EmfOfSize(16, 16), {EmfRectangle(1, 1, 5, 5)}, false),
         NotValid},
        {"RecordSizeZero", Emf({EmfRecord(Rectangle, Params().I32s({1, 1, 5, 5}), 0)}), NotValid},
        {"RecordSizeAllOnes", Emf({EmfRecord(Rectangle, Params().I32s({1, 1, 5, 5}), 0xFFFFFFFF)}),
         NotValid},
        {"RecordSizeNotFourFold", Emf({EmfRecord(Rectangle, Params().I32s({1, 1, 5, 5}), 22)}),
         NotValid},
        {"RecordShorterThanItsFields", Emf({EmfRecord(Rectangle, Params().I32s({1, 1}))}),
         NotValid},
        {"HeaderLongerThanTheFile", EmfFile(longHeader, {}), NotValid},
        {"StatedSizeBeyondTheFile", EmfFile(longFile, {}), NotValid},
        {"HugeFrame", EmfFile(bigFrame, {}), TooLarge},
        {"NegativeFrame", EmfFile(negativeFrame, {}), NotValid},
        {"BitmapHeaderOutsideTheRecord", Emf({StretchDib(4000, 40, 120, 16)}), NotValid},
        {"BitmapPixelsOutsideTheRecord", Emf({StretchDib(80, 40, 4000, 16)}), NotValid},
        {"BitmapPixelsLongerThanTheRecord", Emf({StretchDib(80, 40, 120, 4000)}), NotValid},
        {"BitmapOffsetsOverflow", Emf({StretchDib(0xFFFFFFF0, 0x20, 120, 16)}), NotValid},
        {"BitmapTooLarge", Emf({StretchDib(80, 40, 120, 2, HugeDib())}), TooLarge},
        {"PointCountBeyondTheRecord",
         Emf({EmfRecord(Polygon, Params().I32s({0, 0, 0, 0}).U32(0x40000000).I32s({1, 1, 5, 5}))}),
         NotValid},
        {"FigureCountsBeyondThePoints",
         Emf({EmfRecord(
             PolyPolygon,
             Params().I32s({0, 0, 0, 0}).U32(2).U32(3).U32s({3, 9}).I32s({1, 1, 5, 1, 5, 5}))}),
         NotValid},
        {"TextBeyondTheRecord", Emf({EmfTextBeyondTheRecord()}), NotValid},
        {"RegionBeyondTheRecord",
         Emf({EmfRecord(ExtSelectClipRgn,
                        Params().U32(48).U32(5).U32(32).U32(1).U32(1000).U32(16).I32s(
                            {0, 0, 1, 1, 0, 0, 1, 1}))}),
         NotValid},
        {"DeepSaveDcNesting", Emf(Repeated(EmfRecord(SaveDc), 5000)), NotValid},
        // Each widening doubles the path, at least.
        {"PathWidenedOverAndOver",
         [] {
             std::vector<Bytes> r{EmfRecord(BeginPath),
                                  EmfRecord(Ellipse, Params().I32s({1, 1, 12, 9})),
                                  EmfRecord(EndPath)};
             for (int i = 0; i < 60; ++i) {
                 r.push_back(EmfRecord(WidenPath));
                 r.push_back(EmfRecord(FlattenPath));
             }
             return Emf(r);
         }(),
         TooComplex},
        {"SelectOutsideTheTable", EmfFile(fewHandles, {EmfSelect(9)}), NotValid},
        {"CreateOutsideTheTable", EmfFile(fewHandles, {EmfCreateBrush(4, 0, 0)}), NotValid},
        {"CreateInTheReservedSlot", Emf({EmfCreateBrush(0, 0, 0)}), NotValid},
        {"DeleteOutsideTheTable", EmfFile(fewHandles, {EmfRecord(40, Params().U32(70000))}),
         NotValid},
    };
}

std::vector<HostileCase> WmfCases() {
    const Bytes good = Wmf({WmfRecord(wmr::WRectangle, Params().I16s({5, 5, 1, 1}))});
    WmfHeader noUnits;
    noUnits.Placeable = true;
    noUnits.Right = 16;
    noUnits.Bottom = 16;
    noUnits.UnitsPerInch = 0;
    WmfHeader huge = noUnits;
    huge.Right = 32000;
    huge.Bottom = 32000;
    huge.UnitsPerInch = 1;
    WmfHeader longFile;
    longFile.Words = 5000;
    WmfHeader fewObjects;
    fewObjects.Objects = 2;
    const Bytes brush = WmfRecord(wmr::WCreateBrushIndirect, Params().U16(0).U32(0).U16(0));
    return {
        {"Empty", {}, NotValid},
        {"PngRenamed", Png, NotValid},
        {"EnhancedMetafileAsClassic", Emf({}), NotValid},
        {"CutInARecord", Cut(good, 4), NotValid},
        {"CutAtARecordsEnd", Cut(good, 6), NotValid},
        {"NoEndOfFileRecord",
         WmfFile(WmfHeader{}, {WmfRecord(wmr::WRectangle, Params().I16s({5, 5, 1, 1}))}, false),
         NotValid},
        {"RecordSizeZero", Wmf({WmfRecord(wmr::WRectangle, Params().I16s({5, 5, 1, 1}), 0)}),
         NotValid},
        {"RecordSizeAllOnes",
         Wmf({WmfRecord(wmr::WRectangle, Params().I16s({5, 5, 1, 1}), 0xFFFFFFFF)}), NotValid},
        {"RecordShorterThanItsFields", Wmf({WmfRecord(wmr::WRectangle, Params().I16s({5, 5}))}),
         NotValid},
        // A stated size beyond the file no longer refuses it where its
        // records end properly (MetafileSizes.WmfStatingMoreWordsThanItHolds);
        // this one has no size and draws nothing.
        {"StatedSizeBeyondTheFile", WmfFile(longFile, {}), NotValid},
        {"StatedSizeBeyondACutFile",
         Cut(WmfFile(longFile, {WmfRecord(wmr::WRectangle, Params().I16s({5, 5, 1, 1}))}), 6),
         NotValid},
        {"NoUnitsPerInch", WmfFile(noUnits, {}), NotValid},
        {"HugeBox", WmfFile(huge, {}), TooLarge},
        {"BitmapBeyondTheRecord",
         Wmf({WmfRecord(wmr::WStretchDib, Params()
                                              .U32(0x00CC0020)
                                              .U16(0)
                                              .I16s({2, 2, 0, 0, 2, 2, 0, 0})
                                              .Raw(Bytes(Quad.begin(), Quad.begin() + 44)))}),
         NotValid},
        {"PointCountBeyondTheRecord",
         Wmf({WmfRecord(wmr::WPolygon, Params().U16(60000).I16s({1, 1, 5, 5}))}), NotValid},
        {"FigureCountsBeyondTheRecord",
         Wmf({WmfRecord(wmr::WPolyPolygon,
                        Params().U16(2).U16s({3, 900}).I16s({1, 1, 5, 1, 5, 5}))}),
         NotValid},
        {"TextBeyondTheRecord", Wmf({WmfRecord(wmr::WTextOut, Params().U16(500).Raw({'a', 'b'}))}),
         NotValid},
        {"DeepSaveDcNesting", Wmf(Repeated(WmfRecord(wmr::WSaveDc), 5000)), NotValid},
        {"SelectOutsideTheTable", Wmf({WmfRecord(wmr::WSelectObject, Params().U16(40))}), NotValid},
        {"MoreObjectsThanTheTable", WmfFile(fewObjects, {brush, brush, brush}), NotValid},
        {"DrawsNothingAndHasNoSize", WmfFile(WmfHeader{}, {}), NotValid},
    };
}

class EmfRefused : public testing::TestWithParam<HostileCase> {};
class WmfRefused : public testing::TestWithParam<HostileCase> {};

TEST_P(EmfRefused, WithItsMessage) {
    const auto read = [](const Bytes& file) {
        return ReadMetafile(file, MetafileKind::Emf);
    };
    EXPECT_EQ(RefusalOf(read, GetParam().File), GetParam().Message);
}

TEST_P(WmfRefused, WithItsMessage) {
    const auto read = [](const Bytes& file) {
        return ReadMetafile(file, MetafileKind::Wmf);
    };
    EXPECT_EQ(RefusalOf(read, GetParam().File), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Metafile, EmfRefused, testing::ValuesIn(EmfCases()),
                         [](const auto& c) { return std::string(c.param.Name); });
INSTANTIATE_TEST_SUITE_P(Metafile, WmfRefused, testing::ValuesIn(WmfCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// The good files the hostile ones were cut from draw.
TEST(MetafileRefusal, TheUncutFilesDraw) {
    EXPECT_EQ(RefusalOf([](const Bytes& f) { return ReadMetafile(f, MetafileKind::Emf); },
                        Emf({EmfRectangle(1, 1, 5, 5)})),
              "decoded");
    EXPECT_EQ(RefusalOf([](const Bytes& f) { return ReadMetafile(f, MetafileKind::Wmf); },
                        Wmf({WmfRecord(wmr::WRectangle, Params().I16s({5, 5, 1, 1}))})),
              "decoded");
}

// A classic metafile whose header states more words than the file holds,
// as Inkscape writes some, is drawn when its records end with their end
// record; placeable or not.
TEST(MetafileSizes, WmfStatingMoreWordsThanItHolds) {
    const std::vector<Bytes> records{
        WmfRecord(wmr::WCreateBrushIndirect, Params().U16(0).U32(RefBlue).U16(0)),
        WmfRecord(wmr::WSelectObject, Params().U16(0)),
        WmfRecord(wmr::WRectangle, Params().I16s({5, 5, 1, 1}))};
    WmfHeader placeable;
    placeable.Placeable = true;
    placeable.Right = 16;
    placeable.Bottom = 16;
    placeable.Words = 100000;
    const TBitmap drawn = ReadMetafile(WmfFile(placeable, records), MetafileKind::Wmf);
    EXPECT_EQ(InkBox(drawn), "1,1-4,4");
    EXPECT_EQ(Letter(drawn.Pixel(2, 2)), 'B');
    WmfHeader plain;
    plain.Words = 100000;
    EXPECT_EQ(InkBox(ReadMetafile(WmfFile(plain, records), MetafileKind::Wmf)), "0,0-3,3");
}

// Records the rasteriser would spend minutes on, drawn instead within the
// work budget (or refused, they would be refused as too complex): a dotted
// outline round a huge figure, a pen wider than any picture, coordinates
// far outside it, text higher than it, and many of each.
struct CostlyCase {
    const char* Name;
    friend void PrintTo(const CostlyCase& c, std::ostream* os) { *os << c.Name; }
    Bytes File;
    std::string Ink; // where what it draws lies, as InkBox() writes it
    Probe At;
};

std::vector<CostlyCase> CostlyCases() {
    const auto emf = [](std::vector<Bytes> records) {
        return EmfFile(EmfOfSize(64, 64), records);
    };
    const Bytes hugePolyline = EmfRecord(
        Polyline,
        Params()
            .I32s({0, 0, -1, -1})
            .U32(4)
            .I32s({-2'000'000'000, 32, 2'000'000'000, 32, 2'000'000'000, 40, -2'000'000'000, 40}));
    return {
        {"DottedLinesRoundTheWorld",
         [&] {
             std::vector<Bytes> r{EmfCreatePen(1, 2, 0, RefBlue), EmfSelect(1)};
             r.insert(r.end(), 200, hugePolyline);
             return EmfFile(EmfOfSize(64, 64), r);
         }(),
         "0,32-63,40",
         {0, 32, 'B'}},
        {"PenWiderThanThePicture",
         emf({EmfCreatePen(1, 0x10000 | 3, 2'000'000'000, RefBlue), EmfSelect(1),
              EmfRecord(Polyline, Params().I32s({0, 0, -1, -1}).U32(2).I32s({0, 32, 64, 33}))}),
         "0,0-63,63",
         {10, 10, 'B'}},
        {"HugeCoordinates",
         emf({EmfCreateBrush(2, 0, RefRed), EmfSelect(2), EmfSelect(0x80000008),
              EmfRecord(Polygon, Params()
                                     .I32s({0, 0, -1, -1})
                                     .U32(3)
                                     .I32s({-2'000'000'000, -2'000'000'000, 2'000'000'000,
                                            -2'000'000'000, 0, 2'000'000'000})),
              EmfRecord(Ellipse, Params().I32s({-2'000'000'000, -2'000'000'000, 2'000'000'000,
                                                2'000'000'000}))}),
         "0,0-63,63",
         {32, 32, 'R'}},
        // A transform beyond any picture is refused, as the device
        // interface refuses a singular one: the rectangle keeps its place.
        {"HugeWorldTransform",
         emf({EmfCreateBrush(2, 0, RefRed), EmfSelect(2),
              EmfRecord(SetWorldTransform,
                        Params().F32(3e38f).F32(0).F32(0).F32(3e38f).F32(0).F32(0)),
              EmfRectangle(0, 0, 10, 10)}),
         "0,0-9,9",
         {5, 5, 'R'}},
        // Its opaque background shows where the text's cell lies.
        {"TextHigherThanThePicture",
         emf({EmfRecord(SetBkColor, Params().U32(RefBlue)), EmfFont(3, -2'000'000'000, u"Arial"),
              EmfSelect(3), EmfExtTextOutW(0, 0, std::u16string(400, u'W')),
              EmfExtTextOutW(0, 0, std::u16string(400, u'W'), std::vector<std::int32_t>(400, 3))}),
         "0,0-63,63",
         {32, 32, 'B'}},
    };
}

class Costly : public testing::TestWithParam<CostlyCase> {};

TEST_P(Costly, DrawsWithinItsBounds) {
    const TBitmap picture = ReadMetafile(GetParam().File, MetafileKind::Emf);
    EXPECT_EQ(InkBox(picture), GetParam().Ink);
    const Probe& at = GetParam().At;
    EXPECT_EQ(Letter(picture.Pixel(at.X, at.Y)), at.Want);
}

INSTANTIATE_TEST_SUITE_P(Metafile, Costly, testing::ValuesIn(CostlyCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// The files of many records are built when their tests run, not when the
// tests are listed.

// Filling a bitmap-sized rectangle over and over is cut off by the pixels
// it paints, whatever the machine.
TEST(MetafileRefusal, EndlessDrawingIsTooComplex) {
    std::vector<Bytes> records{EmfCreateBrush(1, 0, 0x123456), EmfSelect(1)};
    for (int i = 0; i < 3000; ++i) {
        records.push_back(EmfRectangle(0, 0, 4096, 4096 - i % 2));
    }
    const Bytes file = EmfFile(EmfOfSize(4096, 4096), records);
    EXPECT_EQ(RefusalOf([](const Bytes& f) { return ReadMetafile(f, MetafileKind::Emf); }, file),
              TooComplex);
}

// Many tiny records draw: 50,000 are far inside the budget of records, in
// every build and on every machine.
TEST(MetafileRefusal, ManySmallRecordsDraw) {
    std::vector<Bytes> records;
    for (int i = 0; i < 50000; ++i) {
        records.push_back(EmfRecord(SetPixelV, Params().I32s({i % 64, 5}).U32(RefBlue)));
    }
    const TBitmap picture = ReadMetafile(EmfFile(EmfOfSize(64, 64), records), MetafileKind::Emf);
    EXPECT_EQ(InkBox(picture), "0,5-63,5");
    EXPECT_EQ(picture.Pixel(10, 5), Blue);
}

// Huge glyphs, stretched and turned, of characters no face has: filled as
// outlines, never kept in the toolkit's glyph cache (which took gigabytes
// and many seconds for them).
TEST(MetafileRefusal, HugeStretchedTurnedTextDraws) {
    const std::u16string odd{0,      0,   0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 1, 0x0C00, 0, 0x100, 0,
                             0x5300, 0xC, 0,      4,      0,      0x16,   0, 0xC,    0, 1,     0};
    const Bytes file = EmfFile(
        EmfOfSize(64, 64), {EmfRecord(SetBkColor, Params().U32(RefBlue)),
                            EmfFont(3, 200'000'000, u"", 0, 2'037'671'285, false, 0, 1'920'204'800),
                            EmfSelect(3), EmfExtTextOutW(30, 10, odd)});
    const TBitmap picture = ReadMetafile(file, MetafileKind::Emf);
    EXPECT_NE(InkBox(picture), "none");
}

// Thousands of curves reaching far outside the picture, stroked with a
// wide pen: flattened into a bounded number of lines and stroked a piece at
// a time (the toolkit would cut each into a thousand lines, and its stroker
// would take minutes over them). Well within the work budget, they draw.
TEST(MetafileRefusal, HugeCurvesWithAWidePenDraw) {
    Params curves;
    constexpr std::uint32_t Curves = 10000;
    curves.I32s({0, 0, -1, -1}).U32(1 + 3 * Curves).I32s({0, 32});
    for (std::uint32_t i = 0; i < Curves; ++i) {
        const std::int32_t far = i % 2 == 0 ? 2'000'000'000 : -2'000'000'000;
        curves.I32s({far, far, -far, far, 60, 32});
    }
    const Bytes file = EmfFile(EmfOfSize(64, 64), {EmfCreatePen(1, 0x10000 | 0x2000, 9, RefBlue),
                                                   EmfSelect(1), EmfRecord(PolyBezier, curves)});
    const TBitmap picture = ReadMetafile(file, MetafileKind::Emf);
    EXPECT_EQ(picture.Pixel(60, 32), Blue);
}

} // namespace
