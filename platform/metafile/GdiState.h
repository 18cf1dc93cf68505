#pragma once

// The drawing state that metafile records set, shared by both formats: the
// objects a record selects (pen, brush, font) and the device context's
// attributes. Values keep the formats' own codes.

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace gdi {

// A colour as records store it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

enum PenStyle : std::uint32_t {
    PsSolid = 0,
    PsDash = 1,
    PsDot = 2,
    PsDashDot = 3,
    PsDashDotDot = 4,
    PsNull = 5,
    PsInsideFrame = 6,
    PsUserStyle = 7,
    PsAlternate = 8,
    PsStyleMask = 0xF,
    PsEndCapMask = 0xF00,
    PsEndCapSquare = 0x100,
    PsEndCapFlat = 0x200,
    PsJoinMask = 0xF000,
    PsJoinBevel = 0x1000,
    PsJoinMiter = 0x2000,
    PsGeometric = 0x10000,
};

struct Pen {
    std::uint32_t Style = PsSolid;
    double Width = 0; // logical units; 0 draws one device pixel wide
    bool Cosmetic = true;
    ColorRef Color = 0;
    std::vector<double> Dashes; // user style: dash, gap, … in logical units
};

enum BrushStyle : std::uint32_t {
    BsSolid = 0,
    BsNull = 1,
    BsHatched = 2,
    BsPattern = 3,
    BsDibPattern = 5,
    BsDibPatternPt = 6,
};

struct Brush {
    std::uint32_t Style = BsSolid;
    ColorRef Color = 0xFFFFFF;
    std::uint32_t Hatch = 0;
    QImage Pattern; // pattern brushes
};

struct Font {
    std::int32_t Height = 0;     // < 0: character height, > 0: cell height, 0: default
    std::int32_t Width = 0;      // average character width, 0: natural
    std::int32_t Escapement = 0; // tenths of a degree, counter-clockwise
    std::int32_t Weight = 0;     // 0: normal, else 100..900
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t Charset = 0;
    QString Face;
};

// What a slot of the object table holds. Palettes, regions and colour
// spaces only occupy their slot: they are never drawn with.
using Object = std::variant<std::monostate, Pen, Brush, Font>;

enum MapMode : int {
    MmText = 1,
    MmLoMetric = 2,
    MmHiMetric = 3,
    MmLoEnglish = 4,
    MmHiEnglish = 5,
    MmTwips = 6,
    MmIsotropic = 7,
    MmAnisotropic = 8,
};

enum TextAlign : std::uint32_t {
    TaUpdateCp = 1,
    TaRight = 2,
    TaCenter = 6,
    TaHorizontalMask = 6,
    TaBottom = 8,
    TaBaseline = 24,
    TaVerticalMask = 24,
};

// Options of the extended text output records.
enum TextOutOptions : std::uint32_t {
    EtoOpaque = 0x2,
    EtoClipped = 0x4,
    EtoGlyphIndex = 0x10,
    EtoPdy = 0x2000, // the advances hold x and y
};

// How the world-transform record changes the transform.
enum WorldTransformMode : std::uint32_t {
    MwtIdentity = 1,
    MwtLeftMultiply = 2,
    MwtRightMultiply = 3,
    MwtSet = 4,
};

// The arc direction record's values.
enum ArcDirection : std::uint32_t { AdCounterClockwise = 1, AdClockwise = 2 };

enum BackgroundMode : int { Transparent = 1, Opaque = 2 };
enum FillMode : int { Alternate = 1, Winding = 2 };

// Region combination modes of clipping records.
enum RegionMode : std::uint32_t { RgnAnd = 1, RgnOr = 2, RgnXor = 3, RgnDiff = 4, RgnCopy = 5 };

// The device context: everything SaveDC keeps and RestoreDC brings back.
struct DeviceContext {
    int MapMode = MmText;
    QPointF WindowOrg;
    QSizeF WindowExt{1, 1};
    QPointF ViewportOrg;
    QSizeF ViewportExt{1, 1};
    QTransform World; // enhanced metafiles only

    Pen CurrentPen;
    Brush CurrentBrush;
    Font CurrentFont;

    ColorRef TextColor = 0;
    ColorRef BackgroundColor = 0xFFFFFF;
    int BackgroundMode = Opaque;
    std::uint32_t TextAlign = 0;
    int FillMode = Alternate;
    int Rop2 = 13; // R2_COPYPEN
    bool Clockwise = false;
    double MiterLimit = 10;
    QPointF Position; // current position, logical units
    // The clip region in bitmap pixels; none clips to the bitmap alone.
    std::optional<QRegion> Clip;
};

} // namespace gdi
