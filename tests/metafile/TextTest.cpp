// Text records: the string, its code page, font and placement. Glyph
// pixels depend on the face's rasterising, so the checks compare drawings
// with each other and look at where the ink lies.

#include "MetafilePictures.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/graphics/PictureCompare.h"
#include "tests/support/MetafileWriter.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

using namespace mfwriter;
using namespace mfwriter::emr;

namespace {

constexpr int Width = 120;
constexpr int Height = 60;

TBitmap DrawEmf(const std::vector<Bytes>& records) {
    return ReadMetafile(EmfFile(EmfOfSize(Width, Height), records), MetafileKind::Emf);
}

// One text record in the given font, after the given settings.
TBitmap EmfText(const std::u16string& text, std::vector<Bytes> settings = {},
                const std::u16string& face = u"Arial", std::int32_t height = -20,
                std::int32_t weight = 400, std::int32_t escapement = 0, bool italic = false,
                std::int32_t x = 10, std::int32_t y = 10) {
    settings.push_back(EmfFont(1, height, face, weight, escapement, italic));
    settings.push_back(EmfSelect(1));
    settings.push_back(EmfExtTextOutW(x, y, text));
    return DrawEmf(settings);
}

// A classic metafile one logical unit a pixel, with a font of the given
// character set and one TextOut of the bytes at (10, 10).
TBitmap WmfText(const Bytes& text, std::uint8_t charset) {
    Params font;
    font.I16s({-20, 0, 0, 0, 400}).U8(0).U8(0).U8(0).U8(charset).U32(0);
    for (const char c : std::string("Arial")) {
        font.U8(static_cast<std::uint8_t>(c));
    }
    font.U8(0);
    WmfHeader h;
    h.Placeable = true;
    h.Right = Width;
    h.Bottom = Height;
    return ReadMetafile(
        WmfFile(h, {WmfRecord(wmr::WCreateFontIndirect, font),
                    WmfRecord(wmr::WSelectObject, Params().U16(0)),
                    WmfRecord(wmr::WTextOut, Params()
                                                 .U16(static_cast<std::uint16_t>(text.size()))
                                                 .Raw(text)
                                                 .Pad(2)
                                                 .I16s({10, 10}))}),
        MetafileKind::Wmf);
}

int Ink(const TBitmap& b) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            n += b.Pixel(x, y) != White ? 1 : 0;
        }
    }
    return n;
}

struct Box {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

Box InkExtent(const TBitmap& b) {
    Box box{b.Width(), b.Height(), -1, -1};
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            if (b.Pixel(x, y) != White) {
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x),
                       std::max(box.Bottom, y)};
            }
        }
    }
    return box;
}

// Cyrillic stored one byte a character is read in Windows-1251 when the
// font says so, and draws as the same text stored as UTF-16.
TEST(MetafileText, RussianCharsetReadsWindows1251) {
    const Bytes kadr{0xCA, 0xE0, 0xE4, 0xF0}; // «Кадр»
    const TBitmap wide = EmfText(u"Кадр");
    ASSERT_GT(Ink(wide), 0);
    EXPECT_EQ(Difference(WmfText(kadr, 204), wide), "");
    // The same bytes in the Western code page are other letters.
    EXPECT_EQ(Difference(WmfText(kadr, 0), EmfText(u"Êàäð")), "");
}

TEST(MetafileText, AnsiCharsetReadsWindows1252) {
    EXPECT_EQ(Difference(WmfText({0x80, 0xE9, 0x9C}, 0), EmfText(u"€éœ")), "");
}

TEST(MetafileText, NamedFamiliesFallBackToMetricCompatibleFaces) {
    EXPECT_EQ(
        Difference(EmfText(u"Frame", {}, u"Arial"), EmfText(u"Frame", {}, u"Liberation Sans")), "");
    EXPECT_EQ(Difference(EmfText(u"Frame", {}, u"Times New Roman"),
                         EmfText(u"Frame", {}, u"Liberation Serif")),
              "");
    EXPECT_EQ(Difference(EmfText(u"Frame", {}, u"Courier New"),
                         EmfText(u"Frame", {}, u"Liberation Mono")),
              "");
    EXPECT_NE(
        Difference(EmfText(u"Frame", {}, u"Arial"), EmfText(u"Frame", {}, u"Times New Roman")), "");
}

// The faces fontconfig has no metric alias for fall back to one of the
// same metrics on the font the reader makes, not in the program's font
// table: the main window asks for "MS Sans Serif" too, and must get what
// it would get without any metafile loaded.
TEST(MetafileText, FallbackFacesLeaveTheProgramsFontTableAlone) {
    const QStringList substituted = QFont::substitutions();
    const QStringList forDialogs = QFont::substitutes(QStringLiteral("MS Sans Serif"));
    const QString family = QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family();
    EXPECT_EQ(Difference(EmfText(u"Frame", {}, u"MS Sans Serif"),
                         EmfText(u"Frame", {}, u"Liberation Sans")),
              "");
    EXPECT_EQ(Difference(EmfText(u"Frame", {}, u"Microsoft Sans Serif"),
                         EmfText(u"Frame", {}, u"Liberation Sans")),
              "");
    EXPECT_EQ(QFont::substitutions(), substituted);
    // Whatever ran before in this process drew metafiles too.
    for (const char* face : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Helvetica",
                             "Times New Roman", "Times", "Courier New", "Courier"}) {
        EXPECT_EQ(QFont::substitutes(QString::fromLatin1(face)), QStringList()) << face;
    }
    EXPECT_EQ(QFont::substitutes(QStringLiteral("MS Sans Serif")), forDialogs);
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(), family);
}

TEST(MetafileText, TextColourAndOpaqueBackground) {
    const TBitmap red = EmfText(u"H", {EmfRecord(SetTextColor, Params().U32(RefRed)),
                                       EmfRecord(SetBkMode, Params().U32(1))});
    bool sawRed = false;
    for (int y = 0; y < red.Height(); ++y) {
        for (int x = 0; x < red.Width(); ++x) {
            EXPECT_TRUE(red.Pixel(x, y) == White || red.Pixel(x, y) == Red) << x << "," << y;
            sawRed = sawRed || red.Pixel(x, y) == Red;
        }
    }
    EXPECT_TRUE(sawRed);
    // An opaque background fills the text's cell, above the letter too.
    const TBitmap opaque = EmfText(u"H", {EmfRecord(SetBkColor, Params().U32(RefBlue))});
    EXPECT_EQ(opaque.Pixel(11, 10), Blue);
    EXPECT_EQ(opaque.Pixel(9, 10), White);
}

// Text in the transparent background mode paints no box behind it, even
// after shapes drawn in the opaque mode (the painter kept theirs, and
// diagram files that set the transparent mode before every text record
// showed boxes behind all their text). Each record here draws the text
// over a blue square; the background colour is red.
TEST(MetafileText, TransparentBackgroundPaintsNoBox) {
    const std::vector<Bytes> square{EmfCreateBrush(2, 0, RefBlue), EmfSelect(2),
                                    EmfSelect(0x80000008), EmfRectangle(0, 0, Width, Height)};
    const auto draw = [&](std::vector<Bytes> after) {
        std::vector<Bytes> records{EmfRecord(SetBkColor, Params().U32(RefRed))};
        records.insert(records.end(), square.begin(), square.end());
        records.insert(records.end(), after.begin(), after.end());
        return DrawEmf(records);
    };
    const auto reds = [](const TBitmap& b) {
        int n = 0;
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                n += b.Pixel(x, y) == Red ? 1 : 0;
            }
        }
        return n;
    };
    const Bytes transparent = EmfRecord(SetBkMode, Params().U32(1));
    const std::vector<Bytes> font{EmfFont(1, -20, u"Arial"), EmfSelect(1)};
    const std::vector<std::pair<const char*, std::vector<Bytes>>> cases{
        {"small text", {transparent, font[0], font[1], EmfExtTextOutW(10, 10, u"Ab")}},
        {"with advances", {transparent, font[0], font[1], EmfExtTextOutW(10, 10, u"Ab", {12, 12})}},
        {"large text",
         {transparent, EmfFont(3, -90, u"Arial"), EmfSelect(3), EmfExtTextOutW(0, 0, u"W")}},
    };
    for (const auto& [name, records] : cases) {
        const TBitmap picture = draw(records);
        EXPECT_EQ(reds(picture), 0) << name;
        EXPECT_GT(Ink(picture), 0) << name;
    }
    // The opaque mode paints it.
    EXPECT_GT(reds(draw({font[0], font[1], EmfExtTextOutW(10, 10, u"Ab")})), 0);
}

// A font's width is its average character width, and text stretches to
// it; but a width equal to the height is the em's, as LibreOffice writes
// it for a font of natural shape, and draws unstretched.
TEST(MetafileText, AWidthEqualToTheHeightIsTheEms) {
    const auto frame = [](std::int32_t height, std::int32_t width) {
        return DrawEmf({EmfFont(1, height, u"Arial", 400, 0, false, 0, width), EmfSelect(1),
                        EmfExtTextOutW(10, 10, u"Frame")});
    };
    const TBitmap natural = frame(-20, 0);
    EXPECT_EQ(Difference(frame(-20, 20), natural), "");
    EXPECT_EQ(Difference(frame(-20, 21), natural), "");
    EXPECT_GT(InkExtent(frame(-20, 16)).Right, InkExtent(natural).Right + 20);
    EXPECT_LT(InkExtent(frame(-20, 5)).Right, InkExtent(natural).Right - 20);
}

TEST(MetafileText, AlignmentPlacesTheReferencePoint) {
    const auto align = [](std::uint32_t mode) {
        return InkExtent(EmfText(u"HH", {EmfRecord(SetTextAlign, Params().U32(mode))}, u"Arial",
                                 -20, 400, 0, false, 60, 30));
    };
    const Box topLeft = align(0);
    EXPECT_GE(topLeft.Left, 60);
    EXPECT_GT(topLeft.Top, 30);
    const Box right = align(2);
    EXPECT_LT(right.Right, 60);
    EXPECT_GT(right.Right, 50);
    const Box centre = align(6);
    EXPECT_NEAR((centre.Left + centre.Right) / 2.0, 60, 2);
    const Box baseline = align(24);
    EXPECT_EQ(baseline.Bottom, 29);
    const Box bottom = align(8);
    EXPECT_LT(bottom.Bottom, 29);
}

TEST(MetafileText, HeightWeightAndSlant) {
    const Box small = InkExtent(EmfText(u"H", {}, u"Arial", -20));
    const Box large = InkExtent(EmfText(u"H", {}, u"Arial", -40));
    EXPECT_NEAR(large.Bottom - large.Top + 1, 2 * (small.Bottom - small.Top + 1), 2);
    // A positive height is the cell's, a little more than the letters'.
    const Box cell = InkExtent(EmfText(u"H", {}, u"Arial", 20));
    EXPECT_LT(cell.Bottom - cell.Top, small.Bottom - small.Top);
    EXPECT_GT(Ink(EmfText(u"Frame", {}, u"Arial", -20, 700)), Ink(EmfText(u"Frame")) * 5 / 4);
    EXPECT_NE(Difference(EmfText(u"Frame", {}, u"Arial", -20, 400, 0, true), EmfText(u"Frame")),
              "");
}

// Escapement turns the line counter-clockwise about its reference point.
TEST(MetafileText, EscapementTurnsTheLine) {
    const Box turned = InkExtent(EmfText(u"Frame", {EmfRecord(SetTextAlign, Params().U32(24))},
                                         u"Arial", -14, 400, 900, false, 60, 55));
    EXPECT_GT(turned.Bottom - turned.Top, 2 * (turned.Right - turned.Left));
    EXPECT_LE(turned.Bottom, 55);
    EXPECT_LE(turned.Right, 60);
}

// The most negative escapement and pen width a record can hold still draw.
TEST(MetafileText, ExtremeEscapementAndPenWidthDraw) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::min();
    EXPECT_NO_THROW(
        EmfText(u"Frame", {EmfCreatePen(2, 0, most, 0), EmfSelect(2)}, u"Arial", -14, 400, most));
}

TEST(MetafileText, AdvancesPlaceEachCharacter) {
    const Box spread = InkExtent(
        DrawEmf({EmfFont(1, -20, u"Arial"), EmfSelect(1), EmfRecord(SetBkMode, Params().U32(1)),
                 EmfExtTextOutW(10, 10, u"II", {60, 0})}));
    const Box close = InkExtent(EmfText(u"II", {EmfRecord(SetBkMode, Params().U32(1))}));
    EXPECT_NEAR(spread.Right - close.Right, 60 - (close.Right - close.Left) / 2, 3);
}

TEST(MetafileText, ClippedToItsRectangle) {
    const TBitmap whole = EmfText(u"HHHH", {EmfRecord(SetBkMode, Params().U32(1))});
    const TBitmap clipped =
        DrawEmf({EmfFont(1, -20, u"Arial"), EmfSelect(1), EmfRecord(SetBkMode, Params().U32(1)),
                 EmfRecord(ExtTextOutW, Params()
                                            .I32s({0, 0, -1, -1})
                                            .U32(1)
                                            .F32(0)
                                            .F32(0)
                                            .I32s({10, 10})
                                            .U32(4)
                                            .U32(76)
                                            .U32(4)
                                            .I32s({0, 0, 25, 60})
                                            .U32(0)
                                            .Utf16(u"HHHH"))});
    EXPECT_GT(InkExtent(whole).Right, 30);
    EXPECT_LT(InkExtent(clipped).Right, 25);
}

TEST(MetafileText, UpdatingTheCurrentPositionContinuesTheLine) {
    const TBitmap twice = DrawEmf(
        {EmfFont(1, -20, u"Arial"), EmfSelect(1), EmfRecord(SetBkMode, Params().U32(1)),
         EmfRecord(SetTextAlign, Params().U32(1)), EmfRecord(MoveToEx, Params().I32s({10, 10})),
         EmfExtTextOutW(0, 0, u"Fr"), EmfExtTextOutW(0, 0, u"ame")});
    EXPECT_EQ(Difference(twice, EmfText(u"Frame", {EmfRecord(SetBkMode, Params().U32(1))})), "");
}

} // namespace
