#pragma once

// The records of an enhanced metafile: their types, and the byte offsets
// of their fields from the record's start, named as the format's own
// documentation names them. Every record starts with its type (at 0) and
// its size in bytes (at 4).

#include <cstddef>
#include <cstdint>

namespace gdi::emf {

enum Type : std::uint32_t {
    Header = 1,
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
    Eof = 14,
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
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    AngleArc = 41,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    SelectPalette = 48,
    CreatePalette = 49,
    LineTo = 54,
    ArcTo = 55,
    SetArcDirection = 57,
    SetMiterLimit = 58,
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
    StretchDiBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutA = 83,
    ExtTextOutW = 84,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    CreateMonoBrush = 93,
    CreateDibPatternBrushPt = 94,
    ExtCreatePen = 95,
    CreateColorSpace = 99,
    AlphaBlend = 114,
    CreateColorSpaceW = 122,
};

// The header record. The fields from cbPixelFormat on exist only in the
// longer versions of the header, and only where the description text
// does not lie over them.
namespace EMR_HEADER {
constexpr std::size_t rclBounds = 8;
constexpr std::size_t rclFrame = 24;
constexpr std::size_t dSignature = 40;
constexpr std::size_t nVersion = 44;
constexpr std::size_t nBytes = 48;
constexpr std::size_t nRecords = 52;
constexpr std::size_t nHandles = 56;
constexpr std::size_t nDescription = 60;
constexpr std::size_t offDescription = 64;
constexpr std::size_t nPalEntries = 68;
constexpr std::size_t szlDevice = 72;
constexpr std::size_t szlMillimeters = 80;
constexpr std::size_t Size = 88; // the header without extensions
// The first extension.
constexpr std::size_t cbPixelFormat = 88;
constexpr std::size_t offPixelFormat = 92;
constexpr std::size_t bOpenGL = 96;
constexpr std::size_t SizeExtension1 = 100;
// The second extension.
constexpr std::size_t szlMicrometers = 100;
constexpr std::size_t SizeExtension2 = 108;
} // namespace EMR_HEADER

// The point records: POLYLINE, POLYGON, POLYBEZIER, POLYBEZIERTO,
// POLYLINETO and their 16-bit forms.
namespace EMR_POLYLINE {
constexpr std::size_t rclBounds = 8;
constexpr std::size_t cptl = 24;
constexpr std::size_t aptl = 28;
} // namespace EMR_POLYLINE

// POLYPOLYLINE, POLYPOLYGON and their 16-bit forms.
namespace EMR_POLYPOLYLINE {
constexpr std::size_t rclBounds = 8;
constexpr std::size_t nPolys = 24;
constexpr std::size_t cptl = 28;
constexpr std::size_t aPolyCounts = 32;
} // namespace EMR_POLYPOLYLINE

// The records of one value after type and size: a mode, a colour, an
// object index, a point or an extent.
constexpr std::size_t Value = 8;

// SCALEVIEWPORTEXTEX, SCALEWINDOWEXTEX.
namespace EMR_SCALEVIEWPORTEXTEX {
constexpr std::size_t xNum = 8;
constexpr std::size_t xDenom = 12;
constexpr std::size_t yNum = 16;
constexpr std::size_t yDenom = 20;
} // namespace EMR_SCALEVIEWPORTEXTEX

namespace EMR_MODIFYWORLDTRANSFORM {
constexpr std::size_t xform = 8;
constexpr std::size_t iMode = 32;
} // namespace EMR_MODIFYWORLDTRANSFORM

// The object-creating records all name their slot first.
constexpr std::size_t ihObject = 8;

namespace EMR_CREATEPEN {
constexpr std::size_t lopn = 12;
} // namespace EMR_CREATEPEN

namespace LOGPEN {
constexpr std::size_t lopnStyle = 0;
constexpr std::size_t lopnWidth = 4; // a point whose x counts
constexpr std::size_t lopnColor = 12;
} // namespace LOGPEN

namespace EMR_EXTCREATEPEN {
constexpr std::size_t offBmi = 12;
constexpr std::size_t elp = 28;
} // namespace EMR_EXTCREATEPEN

namespace LOGPEN_EX {
constexpr std::size_t elpPenStyle = 0;
constexpr std::size_t elpWidth = 4;
constexpr std::size_t elpBrushStyle = 8;
constexpr std::size_t elpColor = 12;
constexpr std::size_t elpHatch = 16;
constexpr std::size_t elpNumEntries = 20;
constexpr std::size_t elpStyleEntry = 24;
} // namespace LOGPEN_EX

namespace EMR_CREATEBRUSHINDIRECT {
constexpr std::size_t lb = 12;
} // namespace EMR_CREATEBRUSHINDIRECT

namespace LOGBRUSH {
constexpr std::size_t lbStyle = 0;
constexpr std::size_t lbColor = 4;
constexpr std::size_t lbHatch = 8;
} // namespace LOGBRUSH

// CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT.
namespace EMR_CREATEDIBPATTERNBRUSHPT {
constexpr std::size_t iUsage = 12;
constexpr std::size_t offBmi = 16; // then cbBmi, offBits, cbBits
} // namespace EMR_CREATEDIBPATTERNBRUSHPT

namespace EMR_EXTCREATEFONTINDIRECTW {
constexpr std::size_t elw = 12;
} // namespace EMR_EXTCREATEFONTINDIRECTW

namespace LOGFONT {
constexpr std::size_t Height = 0;
constexpr std::size_t Width = 4;
constexpr std::size_t Escapement = 8;
constexpr std::size_t Orientation = 12;
constexpr std::size_t Weight = 16;
constexpr std::size_t Italic = 20;
constexpr std::size_t Underline = 21;
constexpr std::size_t StrikeOut = 22;
constexpr std::size_t CharSet = 23;
constexpr std::size_t FaceName = 28;
constexpr std::size_t FaceNameBytes = 64;
} // namespace LOGFONT

namespace EMR_SETPIXELV {
constexpr std::size_t ptlPixel = 8;
constexpr std::size_t crColor = 16;
} // namespace EMR_SETPIXELV

// RECTANGLE, ELLIPSE, ROUNDRECT; ARC, ARCTO, CHORD, PIE.
namespace EMR_ARC {
constexpr std::size_t rclBox = 8;
constexpr std::size_t szlCorner = 24; // ROUNDRECT
constexpr std::size_t ptlStart = 24;
constexpr std::size_t ptlEnd = 32;
} // namespace EMR_ARC

namespace EMR_ANGLEARC {
constexpr std::size_t ptlCenter = 8;
constexpr std::size_t nRadius = 16;
constexpr std::size_t eStartAngle = 20;
constexpr std::size_t eSweepAngle = 24;
} // namespace EMR_ANGLEARC

namespace EMR_EXTSELECTCLIPRGN {
constexpr std::size_t cbRgnData = 8;
constexpr std::size_t iMode = 12;
constexpr std::size_t RgnData = 16;
} // namespace EMR_EXTSELECTCLIPRGN

namespace EMR_FILLRGN {
constexpr std::size_t cbRgnData = 24;
constexpr std::size_t ihBrush = 28;
constexpr std::size_t RgnData = 32;
} // namespace EMR_FILLRGN

namespace EMR_PAINTRGN {
constexpr std::size_t cbRgnData = 24;
constexpr std::size_t RgnData = 28;
} // namespace EMR_PAINTRGN

// A region: a header, then its rectangles.
namespace RegionData {
constexpr std::size_t nCount = 8;
constexpr std::size_t Data = 32;
} // namespace RegionData

// EXTTEXTOUTA, EXTTEXTOUTW: a few fields, then the text record.
namespace EMR_EXTTEXTOUTW {
constexpr std::size_t rclBounds = 8;
constexpr std::size_t iGraphicsMode = 24;
constexpr std::size_t emrtext = 36;
} // namespace EMR_EXTTEXTOUTW

namespace emrtext {
constexpr std::size_t ptlReference = 0;
constexpr std::size_t nChars = 8;
constexpr std::size_t offString = 12;
constexpr std::size_t options = 16;
constexpr std::size_t rcl = 20;
constexpr std::size_t offDx = 36;
} // namespace emrtext

// BITBLT, STRETCHBLT, ALPHABLEND.
namespace EMR_STRETCHBLT {
constexpr std::size_t xDest = 24;
constexpr std::size_t cxDest = 32;
constexpr std::size_t BitBltRasterOperation = 40; // ALPHABLEND: its blend function
constexpr std::size_t xSrc = 44;
constexpr std::size_t offBmiSrc = 84; // then cbBmiSrc, offBitsSrc, cbBitsSrc
constexpr std::size_t cxSrc = 100;    // not in BITBLT
} // namespace EMR_STRETCHBLT

// STRETCHDIBITS, SETDIBITSTODEVICE.
namespace EMR_STRETCHDIBITS {
constexpr std::size_t xDest = 24;
constexpr std::size_t xSrc = 32;
constexpr std::size_t cxSrc = 40;
constexpr std::size_t offBmiSrc = 48;             // then cbBmiSrc, offBitsSrc, cbBitsSrc
constexpr std::size_t BitBltRasterOperation = 68; // not in SETDIBITSTODEVICE
constexpr std::size_t cxDest = 72;
} // namespace EMR_STRETCHDIBITS

// A bitmap's four fields: offset and size of the info header, then of
// the pixels.
namespace BitmapFields {
constexpr std::size_t offBmi = 0;
constexpr std::size_t cbBmi = 4;
constexpr std::size_t offBits = 8;
constexpr std::size_t cbBits = 12;
} // namespace BitmapFields

} // namespace gdi::emf
