#include "EmfPlayer.h"

#include "ObjectTable.h"
#include "RasterOps.h"
#include "RecordBitmap.h"
#include "RecordReader.h"
#include "TextCodec.h"

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

// An enhanced metafile is a sequence of records, each a 32-bit type and a
// 32-bit size in bytes (a multiple of 4, at least 8, the whole record
// inside the file), the first a header, the last an end-of-file record.
// Its coordinates are 32-bit logical units; its header names the reference
// device whose pixels the device units are, and the picture's frame.
//
// Departures: records the program cannot draw (palettes, colour spaces,
// gradients, masks, flood fills, EMF+ comments) are skipped by their size;
// a record that lies about its own counts refuses the whole file, where the
// device interface would skip it, since such a file is broken or hostile.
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

constexpr std::uint32_t HeaderSignature = 0x464D4520; // " EMF"
constexpr std::size_t MinHeaderSize = 88;
constexpr std::size_t RecordHeaderSize = 8;
// More points in one record than this are more than one shape needs; the
// rasteriser's work grows with them.
constexpr std::uint64_t MaxPoints = std::uint64_t{1} << 20;
constexpr std::size_t MaxUserDashes = 16;

// Stock objects, named by an index with the top bit set.
constexpr std::uint32_t StockFlag = 0x80000000;

bool SelectStock(std::uint32_t index, DeviceContext& dc) {
    if ((index & StockFlag) == 0) {
        return false;
    }
    const auto solid = [](ColorRef c) {
        return Brush{BsSolid, c, 0, {}};
    };
    switch (index & ~StockFlag) {
    case 0:
        dc.CurrentBrush = solid(0xFFFFFF);
        break;
    case 1:
        dc.CurrentBrush = solid(0xC0C0C0);
        break;
    case 2:
        dc.CurrentBrush = solid(0x808080);
        break;
    case 3:
        dc.CurrentBrush = solid(0x404040);
        break;
    case 4:
        dc.CurrentBrush = solid(0);
        break;
    case 5:
        dc.CurrentBrush = Brush{BsNull, 0, 0, {}};
        break;
    case 6:
        dc.CurrentPen = Pen{PsSolid, 0, true, 0xFFFFFF, {}};
        break;
    case 7:
        dc.CurrentPen = Pen{PsSolid, 0, true, 0, {}};
        break;
    case 8:
        dc.CurrentPen = Pen{PsNull, 0, true, 0, {}};
        break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
        dc.CurrentFont = Font{};
        break;
    case 18:
        dc.CurrentBrush = solid(0xFFFFFF);
        break;
    case 19:
        dc.CurrentPen = Pen{PsSolid, 0, true, 0, {}};
        break;
    default:
        break;
    }
    return true;
}

QPointF PointAt(const RecordReader& r, std::size_t at) {
    return {static_cast<double>(r.I32(at)), static_cast<double>(r.I32(at + 4))};
}

// A RECTL: left, top, right, bottom.
QRectF RectAt(const RecordReader& r, std::size_t at) {
    const QPointF topLeft = PointAt(r, at);
    const QPointF bottomRight = PointAt(r, at + 8);
    return {topLeft, bottomRight};
}

// count points from at, 32-bit or 16-bit pairs; throws when the record
// holds fewer.
QPolygonF PointsAt(const RecordReader& r, std::size_t at, std::uint64_t count, bool small) {
    const std::size_t step = small ? 4 : 8;
    r.Require(at, count, step);
    if (count > MaxPoints) {
        throw TooComplexMetafile();
    }
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + i * step;
        points.append(small ? QPointF(r.I16(p), r.I16(p + 2)) : QPointF(r.I32(p), r.I32(p + 4)));
    }
    return points;
}

// Bounds, count, points.
QPolygonF PolyPoints(const RecordReader& r, bool small) {
    return PointsAt(r, 28, r.U32(24), small);
}

// Bounds, figure count, point count, the figures' counts, the points.
std::vector<QPolygonF> PolyPolyPoints(const RecordReader& r, bool small) {
    const std::uint32_t figures = r.U32(24);
    const std::uint32_t total = r.U32(28);
    r.Require(32, figures, 4);
    const std::size_t pointsAt = 32 + std::size_t{figures} * 4;
    const QPolygonF all = PointsAt(r, pointsAt, total, small);
    std::vector<QPolygonF> result;
    std::uint64_t used = 0;
    for (std::size_t i = 0; i < figures; ++i) {
        const std::uint32_t n = r.U32(32 + i * 4);
        if (n > total - used) {
            throw InvalidMetafile();
        }
        result.push_back(all.mid(static_cast<qsizetype>(used), static_cast<qsizetype>(n)));
        used += n;
    }
    return result;
}

QTransform TransformAt(const RecordReader& r, std::size_t at) {
    return {r.F32(at),      r.F32(at + 4),  r.F32(at + 8),
            r.F32(at + 12), r.F32(at + 16), r.F32(at + 20)};
}

// A region's rectangles: a 32-byte header (size, type, count, bytes,
// bounds), then count RECTLs, all within size bytes from at.
std::vector<QRectF> RegionAt(const RecordReader& r, std::size_t at, std::uint64_t size) {
    r.Require(at, size, 1);
    if (size == 0) {
        return {};
    }
    const RecordReader region(r.Bytes(at, size));
    const std::uint32_t count = region.U32(8);
    region.Require(32, count, 16);
    std::vector<QRectF> rects;
    rects.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        rects.push_back(RectAt(region, 32 + i * 16));
    }
    return rects;
}

// The 92-byte LOGFONTW.
Font FontAt(const RecordReader& r, std::size_t at) {
    Font f;
    f.Height = r.I32(at);
    f.Width = r.I32(at + 4);
    f.Escapement = r.I32(at + 8);
    f.Weight = r.I32(at + 16);
    f.Italic = r.U8(at + 20) != 0;
    f.Underline = r.U8(at + 21) != 0;
    f.StrikeOut = r.U8(at + 22) != 0;
    f.Charset = r.U8(at + 23);
    QString face = DecodeWideText(r.Bytes(at + 28, 64));
    f.Face = face.left(face.indexOf(QChar(0)));
    return f;
}

class EmfPlayer {
public:
    EmfPlayer(const EmfHeader& header, GdiCanvas& canvas, std::int64_t maxPixels)
        : canvas_(canvas)
        , objects_(header.Handles)
        , maxPixels_(maxPixels) {}

    void Play(std::uint32_t type, const RecordReader& r);

private:
    DeviceContext& Dc() { return canvas_.Dc(); }
    void CreateObject(const RecordReader& r, Object object) {
        const std::uint32_t index = r.U32(8);
        if (index == 0) { // reserved for the metafile itself
            throw InvalidMetafile();
        }
        objects_.Put(index, std::move(object));
    }
    void Select(std::uint32_t index) {
        if (!SelectStock(index, Dc())) {
            objects_.Select(index, Dc());
        }
    }
    void Text(const RecordReader& r, bool wide);
    void Blit(const RecordReader& r, std::uint32_t type);
    QImage Pattern(const RecordReader& r, std::size_t at);

    GdiCanvas& canvas_;
    ObjectTable objects_;
    std::int64_t maxPixels_;
};

void EmfPlayer::Text(const RecordReader& r, bool wide) {
    // Bounds, graphics mode, x and y scales, then the text record:
    // reference, count, string offset, options, rectangle, dx offset.
    constexpr std::size_t At = 36;
    TextRun run;
    run.Reference = PointAt(r, At);
    const std::uint32_t count = r.U32(At + 8);
    const std::uint32_t stringAt = r.U32(At + 12);
    run.Options = r.U32(At + 16);
    run.Rect = RectAt(r, At + 20);
    const std::uint32_t dxAt = r.U32(At + 36);
    const auto bytes = r.Bytes(stringAt, std::uint64_t{count} * (wide ? 2 : 1));
    run.Text = wide ? DecodeWideText(bytes) : DecodeAnsiText(bytes, Dc().CurrentFont.Charset);
    if (dxAt != 0 && count != 0) {
        const std::size_t step = (run.Options & EtoPdy) != 0 ? 8 : 4;
        r.Require(dxAt, count, step);
        run.Advances.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            run.Advances.push_back(r.I32(dxAt + i * step));
        }
    }
    canvas_.Text(run);
}

QImage EmfPlayer::Pattern(const RecordReader& r, std::size_t at) {
    // Offset and size of the info header, then of the pixels.
    const RecordBitmap bitmap = DecodeRecordBitmap(r, r.U32(at), r.U32(at + 4), r.U32(at + 8),
                                                   r.U32(at + 12), maxPixels_, canvas_.Budget());
    return bitmap.Image;
}

void EmfPlayer::Blit(const RecordReader& r, std::uint32_t type) {
    // Every kind starts with bounds and the destination's corner.
    const QPointF dest = PointAt(r, 8 + 16);
    QSizeF destSize;
    QPointF src;
    QSizeF srcSize;
    std::uint32_t rop = SrcCopy;
    std::size_t bmiAt = 0; // where the four offset and size fields start
    bool countsFromBottom = false;
    switch (type) {
    case StretchDiBits:
        src = PointAt(r, 32);
        srcSize = QSizeF(r.I32(40), r.I32(44));
        bmiAt = 48;
        rop = r.U32(68);
        destSize = QSizeF(r.I32(72), r.I32(76));
        countsFromBottom = true;
        break;
    case SetDiBitsToDevice:
        src = PointAt(r, 32);
        srcSize = QSizeF(r.I32(40), r.I32(44));
        bmiAt = 48;
        destSize = srcSize;
        countsFromBottom = true;
        break;
    default: // BitBlt, StretchBlt, AlphaBlend: destination size, rop, source corner
        destSize = QSizeF(r.I32(32), r.I32(36));
        rop = type == AlphaBlend ? SrcCopy : r.U32(40);
        src = PointAt(r, 44);
        bmiAt = 84;
        srcSize = type == BitBlt ? destSize : QSizeF(r.I32(100), r.I32(104));
        break;
    }
    const QRectF destRect(dest, destSize);
    const std::uint32_t headerSize = r.U32(bmiAt + 4);
    if (headerSize == 0) {
        canvas_.PatternBlit(destRect, rop); // no source bitmap
        return;
    }
    const RecordBitmap bitmap = DecodeRecordBitmap(r, r.U32(bmiAt), headerSize, r.U32(bmiAt + 8),
                                                   r.U32(bmiAt + 12), maxPixels_, canvas_.Budget());
    QRectF source(src, srcSize);
    if (countsFromBottom && bitmap.BottomUp) {
        source.moveTop(bitmap.Image.height() - src.y() - srcSize.height());
    }
    canvas_.Bitmap(destRect, bitmap.Image, source, rop);
}

void EmfPlayer::Play(std::uint32_t type, const RecordReader& r) {
    DeviceContext& dc = Dc();
    const auto setExtent = [&](QSizeF& extent) {
        const QSizeF e(r.I32(8), r.I32(12));
        // Extents count only in the scalable modes; zero is refused there.
        if ((dc.MapMode == MmIsotropic || dc.MapMode == MmAnisotropic) && e.width() != 0 &&
            e.height() != 0) {
            extent = e;
        }
    };
    const auto scaleExtent = [&](QSizeF& extent) {
        const std::int32_t xDen = r.I32(12);
        const std::int32_t yDen = r.I32(20);
        if (xDen != 0 && yDen != 0 && r.I32(8) != 0 && r.I32(16) != 0) {
            extent = QSizeF(extent.width() * r.I32(8) / xDen, extent.height() * r.I32(16) / yDen);
        }
    };
    switch (type) {
    case PolyBezier:
        canvas_.PolyBezier(PolyPoints(r, false));
        break;
    case PolyBezier16:
        canvas_.PolyBezier(PolyPoints(r, true));
        break;
    case Polygon:
        canvas_.Polygons({PolyPoints(r, false)});
        break;
    case Polygon16:
        canvas_.Polygons({PolyPoints(r, true)});
        break;
    case Polyline:
        canvas_.Polyline(PolyPoints(r, false));
        break;
    case Polyline16:
        canvas_.Polyline(PolyPoints(r, true));
        break;
    case PolyBezierTo:
        canvas_.PolyBezierTo(PolyPoints(r, false));
        break;
    case PolyBezierTo16:
        canvas_.PolyBezierTo(PolyPoints(r, true));
        break;
    case PolylineTo:
        canvas_.PolylineTo(PolyPoints(r, false));
        break;
    case PolylineTo16:
        canvas_.PolylineTo(PolyPoints(r, true));
        break;
    case PolyPolyline:
        canvas_.Polylines(PolyPolyPoints(r, false));
        break;
    case PolyPolyline16:
        canvas_.Polylines(PolyPolyPoints(r, true));
        break;
    case PolyPolygon:
        canvas_.Polygons(PolyPolyPoints(r, false));
        break;
    case PolyPolygon16:
        canvas_.Polygons(PolyPolyPoints(r, true));
        break;

    case SetWindowExtEx:
        setExtent(dc.WindowExt);
        break;
    case SetWindowOrgEx:
        dc.WindowOrg = PointAt(r, 8);
        break;
    case SetViewportExtEx:
        setExtent(dc.ViewportExt);
        break;
    case SetViewportOrgEx:
        dc.ViewportOrg = PointAt(r, 8);
        break;
    case ScaleViewportExtEx:
        scaleExtent(dc.ViewportExt);
        break;
    case ScaleWindowExtEx:
        scaleExtent(dc.WindowExt);
        break;
    case SetMapMode:
        if (const std::uint32_t mode = r.U32(8); mode >= MmText && mode <= MmAnisotropic) {
            dc.MapMode = static_cast<int>(mode);
        }
        break;
    case SetWorldTransform:
        canvas_.SetWorldTransform(TransformAt(r, 8));
        break;
    case ModifyWorldTransform:
        canvas_.ModifyWorldTransform(TransformAt(r, 8), r.U32(32));
        break;

    case SetBkMode:
        dc.BackgroundMode = r.U32(8) == Transparent ? Transparent : Opaque;
        break;
    case SetPolyFillMode:
        dc.FillMode = r.U32(8) == Winding ? Winding : Alternate;
        break;
    case SetRop2:
        dc.Rop2 = static_cast<int>(r.U32(8) & 0xFF);
        break;
    case SetTextAlign:
        dc.TextAlign = r.U32(8);
        break;
    case SetTextColor:
        dc.TextColor = r.U32(8) & 0xFFFFFF;
        break;
    case SetBkColor:
        dc.BackgroundColor = r.U32(8) & 0xFFFFFF;
        break;
    case SetArcDirection:
        dc.Clockwise = r.U32(8) == 2;
        break;
    case SetMiterLimit:
        dc.MiterLimit = r.U32(8);
        break;

    case SaveDc:
        canvas_.Save();
        break;
    case RestoreDc:
        canvas_.Restore(r.I32(8));
        break;

    case SelectObject:
        Select(r.U32(8));
        break;
    case DeleteObject:
        if ((r.U32(8) & StockFlag) == 0) {
            objects_.Delete(r.U32(8));
        }
        break;
    case SelectPalette:
        if ((r.U32(8) & StockFlag) == 0) {
            static_cast<void>(objects_.At(r.U32(8)));
        }
        break;
    case CreatePalette:
    case CreateColorSpace:
    case CreateColorSpaceW:
        CreateObject(r, std::monostate{});
        break;
    case CreatePen: {
        // LOGPEN: style, width (a point whose x counts), colour. A width of
        // 0 is one pixel; any other is in logical units.
        const std::int32_t width = r.I32(16);
        CreateObject(r, Pen{r.U32(12) & PsStyleMask,
                            std::abs(double(width)),
                            width == 0,
                            r.U32(24) & 0xFFFFFF,
                            {}});
        break;
    }
    case ExtCreatePen: {
        // Bitmap offsets and sizes, then EXTLOGPEN: style, width, brush
        // style, colour, hatch, dash count, dashes.
        const std::uint32_t style = r.U32(28);
        Pen pen{style, double(r.U32(32)), (style & PsGeometric) == 0, r.U32(40) & 0xFFFFFF, {}};
        if (r.U32(36) == BsNull) {
            pen.Style = PsNull;
        }
        const std::uint32_t dashes = r.U32(48);
        if ((style & PsStyleMask) == PsUserStyle) {
            r.Require(52, dashes, 4);
            for (std::size_t i = 0; i < std::min<std::size_t>(dashes, MaxUserDashes); ++i) {
                pen.Dashes.push_back(r.U32(52 + i * 4));
            }
        }
        CreateObject(r, pen);
        break;
    }
    case CreateBrushIndirect: {
        // LOGBRUSH: style, colour, hatch.
        const std::uint32_t style = r.U32(12);
        CreateObject(r, Brush{style == BsNull || style == BsHatched ? std::uint32_t{style}
                                                                    : std::uint32_t{BsSolid},
                              r.U32(16) & 0xFFFFFF,
                              r.U32(20),
                              {}});
        break;
    }
    case CreateMonoBrush:
    case CreateDibPatternBrushPt:
        // Usage, then the bitmap's offsets and sizes.
        CreateObject(r, Brush{BsDibPatternPt, 0, 0, Pattern(r, 16)});
        break;
    case ExtCreateFontIndirectW:
        CreateObject(r, FontAt(r, 12));
        break;

    case MoveToEx:
        canvas_.MoveTo(PointAt(r, 8));
        break;
    case LineTo:
        canvas_.LineTo(PointAt(r, 8));
        break;
    case SetPixelV:
        canvas_.SetPixel(PointAt(r, 8), r.U32(16) & 0xFFFFFF);
        break;
    case Rectangle:
        canvas_.Rectangle(RectAt(r, 8));
        break;
    case Ellipse:
        canvas_.Ellipse(RectAt(r, 8));
        break;
    case RoundRect:
        canvas_.RoundRect(RectAt(r, 8), QSizeF(r.I32(24), r.I32(28)));
        break;
    case Arc:
        canvas_.Arc(ArcKind::Arc, RectAt(r, 8), PointAt(r, 24), PointAt(r, 32));
        break;
    case ArcTo:
        canvas_.Arc(ArcKind::ArcTo, RectAt(r, 8), PointAt(r, 24), PointAt(r, 32));
        break;
    case Chord:
        canvas_.Arc(ArcKind::Chord, RectAt(r, 8), PointAt(r, 24), PointAt(r, 32));
        break;
    case Pie:
        canvas_.Arc(ArcKind::Pie, RectAt(r, 8), PointAt(r, 24), PointAt(r, 32));
        break;
    case AngleArc:
        canvas_.AngleArc(PointAt(r, 8), r.U32(16), r.F32(20), r.F32(24));
        break;

    case BeginPath:
        canvas_.BeginPath();
        break;
    case EndPath:
        canvas_.EndPath();
        break;
    case AbortPath:
        canvas_.AbortPath();
        break;
    case CloseFigure:
        canvas_.CloseFigure();
        break;
    case FillPath:
        canvas_.FillPath();
        break;
    case StrokePath:
        canvas_.StrokePath();
        break;
    case StrokeAndFillPath:
        canvas_.StrokeAndFillPath();
        break;
    case FlattenPath:
        canvas_.FlattenPath();
        break;
    case WidenPath:
        canvas_.WidenPath();
        break;
    case SelectClipPath:
        canvas_.SelectClipPath(r.U32(8));
        break;

    case ExcludeClipRect:
        canvas_.ExcludeClipRect(RectAt(r, 8));
        break;
    case IntersectClipRect:
        canvas_.IntersectClipRect(RectAt(r, 8));
        break;
    case OffsetClipRgn:
        canvas_.OffsetClip(PointAt(r, 8));
        break;
    case ExtSelectClipRgn:
        canvas_.SelectClipRegion(RegionAt(r, 16, r.U32(8)), r.U32(12));
        break;
    case FillRgn: {
        // Bounds, region size, brush, region.
        const Object& object = objects_.At(r.U32(28));
        if (const auto* brush = std::get_if<Brush>(&object)) {
            canvas_.FillRegion(RegionAt(r, 32, r.U32(24)), *brush);
        }
        break;
    }
    case PaintRgn:
        canvas_.FillRegion(RegionAt(r, 28, r.U32(24)), dc.CurrentBrush);
        break;

    case ExtTextOutA:
        Text(r, false);
        break;
    case ExtTextOutW:
        Text(r, true);
        break;

    case BitBlt:
    case StretchBlt:
    case AlphaBlend:
    case SetDiBitsToDevice:
    case StretchDiBits:
        Blit(r, type);
        break;

    default:
        break; // comments (EMF+ among them) and what is not drawn
    }
}

} // namespace

EmfHeader ReadEmfHeader(std::span<const std::uint8_t> file) {
    const RecordReader whole(file);
    if (file.size() < MinHeaderSize || whole.U32(0) != Header || whole.U32(40) != HeaderSignature) {
        throw InvalidMetafile();
    }
    const std::uint32_t size = whole.U32(4);
    if (size < MinHeaderSize || size % 4 != 0 || size > file.size()) {
        throw InvalidMetafile();
    }
    const RecordReader r(file.first(size));
    EmfHeader h;
    h.Bounds = RectAt(r, 8);
    h.Frame = RectAt(r, 24);
    h.Bytes = r.U32(48);
    h.Handles = r.U16(56);
    if (h.Bytes > file.size() || h.Bytes < size) {
        throw InvalidMetafile();
    }
    // The reference device: its size in pixels and in millimetres, or (in
    // the longer header) in micrometres, which is more exact.
    const double devX = r.I32(72);
    const double devY = r.I32(76);
    double mmX = r.I32(80);
    double mmY = r.I32(84);
    if (size >= 108 && r.I32(100) > 0 && r.I32(104) > 0) {
        mmX = r.I32(100) / 1000.0;
        mmY = r.I32(104) / 1000.0;
    }
    if (devX > 0 && devY > 0 && mmX > 0 && mmY > 0) {
        h.MmPerDevice = QSizeF(mmX / devX, mmY / devY);
    } else {
        h.MmPerDevice = QSizeF(25.4 / 96, 25.4 / 96); // a plain screen
    }
    return h;
}

void PlayEmf(std::span<const std::uint8_t> file, const EmfHeader& header, GdiCanvas& canvas,
             std::int64_t maxPixels) {
    EmfPlayer player(header, canvas, maxPixels);
    const std::span<const std::uint8_t> records = file.first(header.Bytes);
    std::size_t at = RecordReader(records).U32(4); // past the header
    while (true) {
        if (records.size() - at < RecordHeaderSize) {
            throw InvalidMetafile(); // ended without its end-of-file record
        }
        const RecordReader head(records.subspan(at, RecordHeaderSize));
        const std::uint32_t type = head.U32(0);
        const std::uint32_t size = head.U32(4);
        if (size < RecordHeaderSize || size % 4 != 0 || size > records.size() - at) {
            throw InvalidMetafile();
        }
        if (type == Eof) {
            return;
        }
        canvas.Budget().Records(1);
        player.Play(type, RecordReader(records.subspan(at, size)));
        at += size;
    }
}

} // namespace gdi
