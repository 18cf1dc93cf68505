#pragma once

// The records of a classic metafile: their functions, and the byte offsets
// of their fields from the record's start, named as the format's own
// documentation names them. Every record starts with its size in 16-bit
// words (at 0) and its function (at 4); the fields the player reads one
// by one as 16-bit parameters are counted from 6.

#include <cstddef>
#include <cstdint>

namespace gdi::wmf {

enum Function : std::uint16_t {
    Eof = 0x0000,
    SaveDc = 0x001E,
    RestoreDc = 0x0127,
    SetBkColor = 0x0201,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    ScaleWindowExt = 0x0410,
    OffsetViewportOrg = 0x0211,
    ScaleViewportExt = 0x0412,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Arc = 0x0817,
    Ellipse = 0x0418,
    Pie = 0x081A,
    Rectangle = 0x041B,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    SetPixel = 0x041F,
    OffsetClipRgn = 0x0220,
    TextOut = 0x0521,
    Polygon = 0x0324,
    Polyline = 0x0325,
    DibBitBlt = 0x0940,
    DibStretchBlt = 0x0B41,
    DibCreatePatternBrush = 0x0142,
    StretchDib = 0x0F43,
    DeleteObject = 0x01F0,
    CreatePalette = 0x00F7,
    CreatePatternBrush = 0x01F9,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    CreateRegion = 0x06FF,
    SelectObject = 0x012D,
    SelectClipRegion = 0x012C,
    SelectPalette = 0x0234,
    SetTextAlign = 0x012E,
    Chord = 0x0830,
    ExtTextOut = 0x0A32,
    SetDibToDev = 0x0D33,
    PolyPolygon = 0x0538,
};

// The placeable header before the file's own, if there is one.
namespace META_PLACEABLE {
constexpr std::size_t Key = 0;
constexpr std::size_t BoundingBox = 6; // left, top, right, bottom
constexpr std::size_t Inch = 14;       // logical units per inch
} // namespace META_PLACEABLE

// The header, from its own start.
namespace META_HEADER {
constexpr std::size_t Type = 0;
constexpr std::size_t HeaderSize = 2; // in words
constexpr std::size_t Version = 4;
constexpr std::size_t Size = 6; // the file's, in words
constexpr std::size_t NumberOfObjects = 10;
} // namespace META_HEADER

// Where the parameters start.
constexpr std::size_t Params = 6;

// SETBKCOLOR, SETTEXTCOLOR, SETPIXEL (which has its point after it).
namespace META_SETBKCOLOR {
constexpr std::size_t ColorRef = 6;
} // namespace META_SETBKCOLOR

namespace META_POLYGON {
constexpr std::size_t NumberOfPoints = 6;
constexpr std::size_t aPoints = 8;
} // namespace META_POLYGON

namespace META_POLYPOLYGON {
constexpr std::size_t NumberOfPolygons = 6;
constexpr std::size_t aPointsPerPolygon = 8;
} // namespace META_POLYPOLYGON

namespace META_TEXTOUT {
constexpr std::size_t StringLength = 6;
constexpr std::size_t String = 8; // padded to a word; then y and x
} // namespace META_TEXTOUT

namespace META_EXTTEXTOUT {
constexpr std::size_t Y = 6;
constexpr std::size_t StringLength = 10;
constexpr std::size_t fwOpts = 12;
constexpr std::size_t Rectangle = 14; // with the opaque or clipped option
constexpr std::size_t String = 14;    // without them
constexpr std::size_t StringAfterRectangle = 22;
} // namespace META_EXTTEXTOUT

// The bitmap records start with their raster operation.
constexpr std::size_t RasterOperation = 6;

namespace META_CREATEPENINDIRECT {
constexpr std::size_t PenStyle = 6;
constexpr std::size_t Width = 8; // a point whose x counts
constexpr std::size_t ColorRef = 12;
} // namespace META_CREATEPENINDIRECT

namespace META_CREATEBRUSHINDIRECT {
constexpr std::size_t BrushStyle = 6;
constexpr std::size_t ColorRef = 8;
constexpr std::size_t BrushHatch = 12;
} // namespace META_CREATEBRUSHINDIRECT

namespace META_DIBCREATEPATTERNBRUSH {
constexpr std::size_t Style = 6;
constexpr std::size_t ColorUsage = 8;
constexpr std::size_t Target = 10; // a packed bitmap
} // namespace META_DIBCREATEPATTERNBRUSH

// META_CREATEFONTINDIRECT: a LOGFONT with 16-bit fields from 6.
namespace Font {
constexpr std::size_t Height = 6;
constexpr std::size_t Width = 8;
constexpr std::size_t Escapement = 10;
constexpr std::size_t Orientation = 12;
constexpr std::size_t Weight = 14;
constexpr std::size_t Italic = 16;
constexpr std::size_t Underline = 17;
constexpr std::size_t StrikeOut = 18;
constexpr std::size_t CharSet = 19;
constexpr std::size_t Facename = 24; // up to 32 bytes, ended by a zero or the record
constexpr std::size_t FacenameBytes = 32;
} // namespace Font

} // namespace gdi::wmf
