#pragma once

// Builds Windows metafiles (classic and enhanced) in memory, record by
// record, for the tests and the fuzzer's seed corpus. Like the BMP writer
// it writes what it is told, nonsense included, so a test can build exactly
// the broken file it needs.

#include "tests/support/BmpWriter.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace mfwriter {

using Bytes = bmpwriter::Bytes;

// A record's parameters, appended in order, little-endian.
class Params {
public:
    Params& U32(std::uint32_t v);
    Params& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    Params& U16(std::uint16_t v);
    Params& I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }
    Params& F32(float v);
    Params& U8(std::uint8_t v);
    Params& Raw(const Bytes& bytes);
    // Each value in turn as 32-bit (I32s) or 16-bit (I16s) words.
    Params& I32s(std::initializer_list<std::int32_t> values);
    Params& I16s(std::initializer_list<std::int16_t> values);
    Params& U32s(std::initializer_list<std::uint32_t> values);
    Params& U16s(std::initializer_list<std::uint16_t> values);
    // UTF-16, two bytes a unit, no terminator.
    Params& Utf16(const std::u16string& text);
    // Zero bytes up to a multiple of n.
    Params& Pad(std::size_t n);

    const Bytes& Data() const { return data_; }
    std::size_t Size() const { return data_.size(); }

private:
    Bytes data_;
};

// ---- Enhanced metafiles ----

namespace emr {
// Record types.
enum : std::uint32_t {
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExtEx = 9,
    SetWindowOrgEx = 10,
    SetViewportExtEx = 11,
    SetViewportOrgEx = 12,
    SetPixelV = 15,
    SetMapMode = 17,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetRop2 = 20,
    SetTextAlign = 22,
    SetTextColor = 24,
    SetBkColor = 25,
    OffsetClipRgn = 26,
    MoveToEx = 27,
    ExcludeClipRect = 29,
    IntersectClipRect = 30,
    ScaleViewportExtEx = 31,
    ScaleWindowExtEx = 32,
    SaveDc = 33,
    RestoreDc = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    DeleteObject = 40,
    AngleArc = 41,
    Ellipse = 42,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    LineTo = 54,
    ArcTo = 55,
    SetArcDirection = 57,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    FlattenPath = 65,
    WidenPath = 66,
    SelectClipPath = 67,
    AbortPath = 68,
    Comment = 70,
    FillRgn = 71,
    PaintRgn = 74,
    ExtSelectClipRgn = 75,
    BitBlt = 76,
    StretchBlt = 77,
    SetDiBitsToDevice = 80,
    ExtTextOutA = 83,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    CreateDibPatternBrushPt = 94,
    ExtCreatePen = 95,
    Header = 1,
    Eof = 14,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    Rectangle = 43,
    StretchDiBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutW = 84,
    CreatePalette = 49,
    SelectPalette = 48,
};
} // namespace emr

// The header's fields. By default one device unit is one pixel of the
// drawn picture: a 480-pixel reference device 127 mm wide is 96 per inch.
struct EmfHeader {
    std::int32_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0; // 0.01 mm
    std::int32_t DevicePixelsX = 480, DevicePixelsY = 480;
    std::int32_t DeviceMmX = 127, DeviceMmY = 127;
    std::uint16_t Handles = 16;
    std::optional<std::uint32_t> Bytes;      // the file size it states; default: true size
    std::optional<std::uint32_t> HeaderSize; // the header record's size; default 88
    // What follows the 88 bytes every header has, as the test lays it out
    // (extensions, a description), and where the description lies.
    bmpwriter::Bytes Tail;
    std::uint32_t DescriptionChars = 0;
    std::uint32_t DescriptionOffset = 0;
};

// The frame, in 0.01 mm, of a picture width × height pixels at 96 per inch.
EmfHeader EmfOfSize(int width, int height);

// One record: type, size (8 + parameters padded to 4, or the size given),
// parameters.
Bytes EmfRecord(std::uint32_t type, const Params& params = {},
                std::optional<std::uint32_t> size = std::nullopt);

// Header, records, and the end-of-file record unless eof is false.
Bytes EmfFile(const EmfHeader& header, const std::vector<Bytes>& records, bool eof = true);

// Records often needed.
Bytes EmfCreatePen(std::uint32_t index, std::uint32_t style, std::int32_t width,
                   std::uint32_t colorRef);
Bytes EmfCreateBrush(std::uint32_t index, std::uint32_t style, std::uint32_t colorRef,
                     std::uint32_t hatch = 0);
Bytes EmfSelect(std::uint32_t index);
Bytes EmfFont(std::uint32_t index, std::int32_t height, const std::u16string& face,
              std::int32_t weight = 400, std::int32_t escapement = 0, bool italic = false,
              std::uint8_t charset = 0, std::int32_t width = 0);
Bytes EmfRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
Bytes EmfExtTextOutW(std::int32_t x, std::int32_t y, const std::u16string& text,
                     const std::vector<std::int32_t>& advances = {}, std::uint32_t options = 0);
// An ExtTextOutW record that claims 0x10000000 characters and holds none.
Bytes EmfTextBeyondTheRecord();
// A StretchDIBits record drawing the whole bitmap dib (info header and
// table of headerBytes bytes, then pixels) into the given rectangle.
Bytes EmfStretchDib(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    const Bytes& dib, std::uint32_t headerBytes, std::int32_t dibWidth,
                    std::int32_t dibHeight);

// ---- Classic metafiles ----

namespace wmr {
// Record functions.
enum : std::uint16_t {
    WSaveDc = 0x001E,
    WRestoreDc = 0x0127,
    WSetBkColor = 0x0201,
    WSetBkMode = 0x0102,
    WSetMapMode = 0x0103,
    WSetRop2 = 0x0104,
    WSetPolyFillMode = 0x0106,
    WSetTextColor = 0x0209,
    WSetWindowOrg = 0x020B,
    WSetWindowExt = 0x020C,
    WSetViewportOrg = 0x020D,
    WSetViewportExt = 0x020E,
    WOffsetWindowOrg = 0x020F,
    WScaleWindowExt = 0x0410,
    WOffsetViewportOrg = 0x0211,
    WScaleViewportExt = 0x0412,
    WLineTo = 0x0213,
    WMoveTo = 0x0214,
    WExcludeClipRect = 0x0415,
    WIntersectClipRect = 0x0416,
    WArc = 0x0817,
    WEllipse = 0x0418,
    WPie = 0x081A,
    WRectangle = 0x041B,
    WRoundRect = 0x061C,
    WPatBlt = 0x061D,
    WSetPixel = 0x041F,
    WOffsetClipRgn = 0x0220,
    WTextOut = 0x0521,
    WPolygon = 0x0324,
    WPolyline = 0x0325,
    WDibBitBlt = 0x0940,
    WDibStretchBlt = 0x0B41,
    WDibCreatePatternBrush = 0x0142,
    WStretchDib = 0x0F43,
    WDeleteObject = 0x01F0,
    WCreatePalette = 0x00F7,
    WCreatePenIndirect = 0x02FA,
    WCreateFontIndirect = 0x02FB,
    WCreateBrushIndirect = 0x02FC,
    WCreateRegion = 0x06FF,
    WSelectObject = 0x012D,
    WSetTextAlign = 0x012E,
    WChord = 0x0830,
    WExtTextOut = 0x0A32,
    WSetDibToDev = 0x0D33,
    WPolyPolygon = 0x0538,
};
} // namespace wmr

struct WmfHeader {
    bool Placeable = false;
    std::int16_t Left = 0, Top = 0, Right = 0, Bottom = 0; // placeable box
    std::uint16_t UnitsPerInch = 96;
    std::uint16_t Objects = 16;
    std::optional<std::uint32_t> Words; // the size it states; default: true size
};

// One record: size in words (3 + parameters padded to a word, or the size
// given), function, parameters.
Bytes WmfRecord(std::uint16_t function, const Params& params = {},
                std::optional<std::uint32_t> words = std::nullopt);

Bytes WmfFile(const WmfHeader& header, const std::vector<Bytes>& records, bool eof = true);

// A packed bitmap: 40-byte info header, colour table, 24-bit rows bottom
// first, of pixels given rows top first as 0x00RRGGBB.
Bytes PackedDib(int width, int height, const std::vector<std::uint32_t>& pixels);
inline constexpr std::uint32_t PackedDibHeaderBytes = 40;

} // namespace mfwriter
