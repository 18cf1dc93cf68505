// One record whose own contents cannot be used does not cost the picture:
// it is skipped, as the device interface plays on after a failing call,
// and the rest is drawn. Each file here holds such a record and then a
// blue square over the whole picture, which must show. (Files that hold
// nothing but their broken record are still refused: BadFileTest.)

#include "MetafilePictures.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/MetafileWriter.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace mfwriter;
using namespace mfwriter::emr;

namespace {

struct SkipCase {
    const char* Name;
    friend void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.Name; }
    MetafileKind Kind;
    Bytes File;
};

constexpr int Side = 8;

// The square drawn after the broken record, in a blue brush (slot 1) and
// no pen.
std::vector<Bytes> EmfSquare() {
    return {EmfCreateBrush(1, 0, RefBlue), EmfSelect(1), EmfSelect(0x80000008),
            EmfRectangle(0, 0, Side, Side)};
}

Bytes Emf(std::vector<Bytes> broken, std::uint16_t handles = 16) {
    EmfHeader h = EmfOfSize(Side, Side);
    h.Handles = handles;
    const std::vector<Bytes> square = EmfSquare();
    broken.insert(broken.end(), square.begin(), square.end());
    return EmfFile(h, broken);
}

Bytes WmfBrush(std::uint32_t colorRef) {
    return WmfRecord(wmr::WCreateBrushIndirect, Params().U16(0).U32(colorRef).U16(0));
}

Bytes WmfSelect(std::uint16_t index) {
    return WmfRecord(wmr::WSelectObject, Params().U16(index));
}

// The square first takes its brush and null pen into slots 0 and 1, so
// the broken records can fill the rest of the table.
Bytes Wmf(const std::vector<Bytes>& broken, std::uint16_t objects = 16) {
    WmfHeader h;
    h.Placeable = true;
    h.Right = Side;
    h.Bottom = Side;
    h.Objects = objects;
    std::vector<Bytes> records{
        WmfBrush(RefBlue), WmfSelect(0),
        WmfRecord(wmr::WCreatePenIndirect, Params().U16(5).I16s({0, 0}).U32(0)), WmfSelect(1)};
    records.insert(records.end(), broken.begin(), broken.end());
    records.push_back(WmfRecord(wmr::WRectangle, Params().I16s({Side, Side, 0, 0})));
    return WmfFile(h, records);
}

// An 8-bit bitmap whose header asks for the whole 256-entry colour table
// (no colours-used count) but carries two entries, then its pixels.
Bytes ShortTableDib() {
    bmpwriter::BmpLayout layout;
    layout.BitsPerPixel = 8;
    Bytes dib = bmpwriter::InfoHeader(layout, 2, 2, 8);
    // Red and green, then rows bottom first: green red, red green.
    dib.insert(dib.end(), {0, 0, 255, 0, 0, 255, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0});
    return dib;
}

// A 24-bit bitmap 2 × 100 pixels whose pixel data stops after one row.
Bytes CutPixelsDib() {
    bmpwriter::BmpLayout layout;
    Bytes dib = bmpwriter::InfoHeader(layout, 2, 100, 800);
    dib.insert(dib.end(), 8, 0x55);
    return dib;
}

// A font record cut off inside its face name.
Bytes CutFont() {
    Bytes font = EmfFont(3, -8, u"Arial");
    font.resize(48);
    bmpwriter::PutLe32(font, 4, 48);
    return font;
}

std::vector<SkipCase> Cases() {
    const Bytes wmfShortTable = WmfRecord(
        wmr::WStretchDib,
        Params().U32(0x00CC0020).U16(0).I16s({2, 2, 0, 0, 2, 2, 0, 0}).Raw(ShortTableDib()));
    return {
        {"EmfBitmapPixelsCutShort", MetafileKind::Emf,
         Emf({EmfStretchDib(0, 0, 4, 4, CutPixelsDib(), 40, 2, 100)})},
        {"EmfSelectOutsideTheTable", MetafileKind::Emf, Emf({EmfSelect(9)}, 4)},
        {"EmfCreateOutsideTheTable", MetafileKind::Emf, Emf({EmfCreateBrush(7, 0, RefRed)}, 4)},
        {"EmfCreateInTheReservedSlot", MetafileKind::Emf, Emf({EmfCreateBrush(0, 0, RefRed)})},
        {"EmfDeleteOutsideTheTable", MetafileKind::Emf,
         Emf({EmfRecord(DeleteObject, Params().U32(70000))})},
        {"EmfPointCountBeyondTheRecord", MetafileKind::Emf,
         Emf({EmfRecord(Polygon, Params().I32s({0, 0, 0, 0}).U32(0x40000000).I32s({1, 1, 5, 5}))})},
        {"EmfTextBeyondTheRecord", MetafileKind::Emf, Emf({EmfTextBeyondTheRecord()})},
        // The font is never made, so the text is drawn in the one before.
        {"EmfTextInAFontThatCannotBeMade", MetafileKind::Emf,
         Emf({CutFont(), EmfSelect(3), EmfExtTextOutW(0, 0, u"Ab")})},
        {"EmfRecordShorterThanItsFields", MetafileKind::Emf,
         Emf({EmfRecord(Rectangle, Params().I32s({1, 1}))})},
        {"WmfBitmapWithAShortColourTable", MetafileKind::Wmf, Wmf({wmfShortTable})},
        {"WmfSelectOutsideTheTable", MetafileKind::Wmf, Wmf({WmfSelect(40)})},
        {"WmfMoreObjectsThanTheTable", MetafileKind::Wmf,
         Wmf({WmfBrush(RefRed), WmfBrush(RefRed), WmfBrush(RefRed)}, 3)},
        {"WmfTextBeyondTheRecord", MetafileKind::Wmf,
         Wmf({WmfRecord(wmr::WTextOut, Params().U16(500).Raw({'a', 'b'}))})},
        {"WmfPointCountBeyondTheRecord", MetafileKind::Wmf,
         Wmf({WmfRecord(wmr::WPolygon, Params().U16(60000).I16s({1, 1, 5, 5}))})},
    };
}

class SkippedRecord : public testing::TestWithParam<SkipCase> {};

TEST_P(SkippedRecord, TheRestIsDrawn) {
    const TBitmap picture = ReadMetafile(GetParam().File, GetParam().Kind);
    ASSERT_EQ(picture.Width(), Side);
    ASSERT_EQ(picture.Height(), Side);
    EXPECT_EQ(Letter(picture.Pixel(1, 1)), 'B');
    EXPECT_EQ(Letter(picture.Pixel(Side - 2, Side - 2)), 'B');
    EXPECT_EQ(Letter(picture.Pixel(Side / 2, Side / 2)), 'B');
}

INSTANTIATE_TEST_SUITE_P(Metafile, SkippedRecord, testing::ValuesIn(Cases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// A bitmap whose colour table is shorter than its depth allows, where the
// record says where its pixels start, is drawn: the missing colours are
// black, as in a BMP file.
TEST(MetafileBitmap, AShortColourTableBeforeItsPixelsDraws) {
    const Bytes file =
        EmfFile(EmfOfSize(4, 4), {EmfStretchDib(0, 0, 4, 4, ShortTableDib(), 48, 2, 2)});
    const TBitmap picture = ReadMetafile(file, MetafileKind::Emf);
    EXPECT_EQ(Letters(picture), (std::vector<std::string>{"GGRR", "GGRR", "RRGG", "RRGG"}));
}

// Stock objects are valid wherever an object index is.
struct StockCase {
    const char* Name;
    friend void PrintTo(const StockCase& c, std::ostream* os) { *os << c.Name; }
    std::vector<Bytes> Records;
    std::vector<std::string> Picture;
};

Bytes FillRegion(std::uint32_t brush, std::initializer_list<std::int32_t> rect) {
    Params region;
    region.U32(32).U32(1).U32(1).U32(16).I32s({0, 0, 0, 0}).I32s(rect);
    return EmfRecord(FillRgn, Params()
                                  .I32s({0, 0, -1, -1})
                                  .U32(static_cast<std::uint32_t>(region.Size()))
                                  .U32(brush)
                                  .Raw(region.Data()));
}

std::vector<StockCase> StockCases() {
    return {
        {"BlackBrushFillsARegion",
         {FillRegion(0x80000004, {1, 1, 3, 3})},
         {"....", ".KK.", ".KK.", "...."}},
        {"NullBrushFillsNothing",
         {FillRegion(0x80000005, {0, 0, 4, 4})},
         {"....", "....", "....", "...."}},
        {"CreatedBrushFillsARegion",
         {EmfCreateBrush(1, 0, RefRed), FillRegion(1, {0, 0, 2, 1})},
         {"RR..", "....", "....", "...."}},
        {"BlackBrushFillsAShape",
         {EmfSelect(0x80000008), EmfSelect(0x80000004), EmfRectangle(0, 0, 2, 2)},
         {"KK..", "KK..", "....", "...."}},
        {"WhitePenOverABlackBrush",
         {EmfSelect(0x80000004), EmfSelect(0x80000006), EmfRectangle(0, 0, 4, 4)},
         {"....", ".KK.", ".KK.", "...."}},
        {"StockFontDrawsText",
         {EmfSelect(0x8000000D), EmfRecord(SetBkMode, Params().U32(1)), EmfExtTextOutW(0, -4, u"W"),
          EmfSelect(0x80000008), EmfSelect(0x80000004), EmfRectangle(0, 0, 4, 4)},
         {"KKKK", "KKKK", "KKKK", "KKKK"}},
    };
}

class StockObject : public testing::TestWithParam<StockCase> {};

TEST_P(StockObject, DrawsAsItsIndexSays) {
    const TBitmap picture =
        ReadMetafile(EmfFile(EmfOfSize(4, 4), GetParam().Records), MetafileKind::Emf);
    EXPECT_EQ(Letters(picture), GetParam().Picture);
}

INSTANTIATE_TEST_SUITE_P(Metafile, StockObject, testing::ValuesIn(StockCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// A skipped record can be found: it is logged in the category
// kadrolet.metafile, which says nothing unless asked to.
QStringList logged;

void Keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QString::fromLatin1(context.category) == QStringLiteral("kadrolet.metafile")) {
        logged.append(message);
    }
}

TEST(MetafileLog, ASkippedRecordIsLoggedOnlyWhenAsked) {
    const Bytes file = Emf({EmfSelect(9)}, 4);
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(Keep);
    ReadMetafile(file, MetafileKind::Emf);
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();

    QLoggingCategory::setFilterRules(QStringLiteral("kadrolet.metafile.debug=true"));
    ReadMetafile(file, MetafileKind::Emf);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(before);
    ASSERT_EQ(logged.size(), 1) << logged.join(u'\n').toStdString();
    // The record's type (SelectObject, 37) and where it starts: after the
    // 88-byte header.
    EXPECT_TRUE(logged[0].contains(QStringLiteral("0x25 at byte 88"))) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("Metafile is not valid")))
        << logged[0].toStdString();
}

// A classic metafile without a size of its own is played twice, once to
// measure it: its skipped record is logged once.
TEST(MetafileLog, AMeasuredFileLogsItsSkippedRecordOnce) {
    const Bytes file =
        WmfFile(WmfHeader{}, {WmfBrush(RefBlue), WmfSelect(0), WmfSelect(40),
                              WmfRecord(wmr::WRectangle, Params().I16s({4, 4, 0, 0}))});
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(Keep);
    QLoggingCategory::setFilterRules(QStringLiteral("kadrolet.metafile.debug=true"));
    const TBitmap picture = ReadMetafile(file, MetafileKind::Wmf);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(before);
    EXPECT_EQ(InkBox(picture), "0,0-3,3");
    EXPECT_EQ(logged.size(), 1) << logged.join(u'\n').toStdString();
}

} // namespace
