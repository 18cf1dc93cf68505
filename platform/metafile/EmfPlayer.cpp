/*
 * Checks an enhanced metafile's header and then replays its records on a GdiCanvas. ReadEmfHeader
 * has to run first: PlayEmf takes the length of the record stream and the size of the object table
 * from the EmfHeader it returns. PlayEmf walks the stream and hands each record between the header
 * and the end-of-file one to EmfPlayer::Play, which decodes the fields through a reader confined
 * to that record and then changes the device context, an object slot or the picture. That context
 * and the object table carry state from record to record, so records must be played in file order.
 */
#include "EmfPlayer.h"

#include "EmfRecords.h"
#include "ObjectTable.h"
#include "RasterOps.h"
#include "RecordBitmap.h"
#include "RecordReader.h"
#include "RecordSkips.h"
#include "StockObjects.h"
#include "TextCodec.h"

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

using namespace emf;

// An enhanced metafile is a sequence of records, each a 32-bit type and a
// 32-bit size in bytes (a multiple of 4, at least 8, the whole record
// inside the file), the first a header, the last an end-of-file record.
// Its coordinates are 32-bit logical units; its header names the reference
// device whose pixels the device units are, and the picture's frame.
//
// Records the program cannot draw (palettes, colour spaces, gradients,
// masks, flood fills, EMF+ comments) are skipped by their size, and so is
// a record whose contents cannot be used, as the device interface plays on
// after a failing call. Only a broken sequence of records (a size past the
// end, no end-of-file record) refuses the file, or one of which nothing
// could be drawn.

constexpr std::uint32_t HeaderSignature = 0x464D4520; // " EMF"
constexpr std::size_t RecordHeaderSize = 8;
// More points in one record than this are more than one shape needs; the
// rasteriser's work grows with them.
constexpr std::uint64_t MaxPoints = std::uint64_t{1} << 20;
constexpr std::size_t MaxUserDashes = 16;

// A double holds any 32-bit integer exactly, so later sums and differences of coordinates cannot
// overflow as integers would.
QPointF PointAt(const RecordReader& r, std::size_t at) {
    return {static_cast<double>(r.I32(at)), static_cast<double>(r.I32(at + 4))};
}

// A RECTL: left, top, right, bottom.
QRectF RectAt(const RecordReader& r, std::size_t at) {
    const QPointF topLeft = PointAt(r, at);
    const QPointF bottomRight = PointAt(r, at + 8);
    // The corners are kept in the order given: a right edge smaller than the left one yields a
    // negative width, not a normalised rectangle.
    return {topLeft, bottomRight};
}

// count points from at, 32-bit or 16-bit pairs; throws when the record
// holds fewer.
QPolygonF PointsAt(const RecordReader& r, std::size_t at, std::uint64_t count, bool small) {
    // A 16-bit pair takes 4 bytes and a 32-bit pair 8, so 10 small points need 40 bytes from at.
    const std::size_t step = small ? 4 : 8;
    r.Require(at, count, step);
    // Tested after the length check, so a count the record cannot back fails there and never sizes
    // the allocation below. Exactly 2^20 points still pass.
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

QPolygonF PolyPoints(const RecordReader& r, bool small) {
    return PointsAt(r, EMR_POLYLINE::aptl, r.U32(EMR_POLYLINE::cptl), small);
}

// The figures' point counts, then all their points.
std::vector<QPolygonF> PolyPolyPoints(const RecordReader& r, bool small) {
    using namespace EMR_POLYPOLYLINE;
    const std::uint32_t figures = r.U32(nPolys);
    const std::uint32_t total = r.U32(cptl);
    r.Require(aPolyCounts, figures, 4);
    // The points start right after the last count: with 3 figures that is 32 + 3 * 4 = 44.
    const std::size_t pointsAt = aPolyCounts + std::size_t{figures} * 4;
    const QPolygonF all = PointsAt(r, pointsAt, total, small);
    std::vector<QPolygonF> result;
    std::uint64_t used = 0;
    for (std::size_t i = 0; i < figures; ++i) {
        const std::uint32_t n = r.U32(aPolyCounts + i * 4);
        // used never exceeds total, so the subtraction cannot wrap. With total 7 and counts 3 and
        // 5, the second figure finds only 7 - 3 = 4 points left and the record is refused. Points
        // left over after the last figure are ignored.
        if (n > total - used) {
            throw InvalidMetafile();
        }
        result.push_back(all.mid(static_cast<qsizetype>(used), static_cast<qsizetype>(n)));
        used += n;
    }
    return result;
}

// The six floats are passed in the order QTransform's constructor takes them: the 2x2 matrix row
// by row, then the translation.
QTransform TransformAt(const RecordReader& r, std::size_t at) {
    return {r.F32(at),      r.F32(at + 4),  r.F32(at + 8),
            r.F32(at + 12), r.F32(at + 16), r.F32(at + 20)};
}

// A region's rectangles: a header, then its RECTLs, all within size bytes
// from at.
std::vector<QRectF> RegionAt(const RecordReader& r, std::size_t at, std::uint64_t size) {
    r.Require(at, size, 1);
    // No data means an empty region. This has to return before the count is read, as there is no
    // region header to read it from.
    if (size == 0) {
        return {};
    }
    // A reader of its own makes offsets count from the region's start and ends its data at size,
    // even where the record goes on.
    const RecordReader region(r.Bytes(at, size));
    const std::uint32_t count = region.U32(RegionData::nCount);
    // Two rectangles need 32 + 2 * 16 = 64 bytes. Checking this first also bounds the reserve
    // below.
    region.Require(RegionData::Data, count, 16);
    std::vector<QRectF> rects;
    rects.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        rects.push_back(RectAt(region, RegionData::Data + i * 16));
    }
    return rects;
}

// The 92-byte LOGFONTW.
Font FontAt(const RecordReader& r, std::size_t at) {
    Font f;
    f.Height = r.I32(at + LOGFONT::Height);
    f.Width = r.I32(at + LOGFONT::Width);
    f.Escapement = r.I32(at + LOGFONT::Escapement);
    f.Weight = r.I32(at + LOGFONT::Weight);
    f.Italic = r.U8(at + LOGFONT::Italic) != 0;
    f.Underline = r.U8(at + LOGFONT::Underline) != 0;
    f.StrikeOut = r.U8(at + LOGFONT::StrikeOut) != 0;
    f.Charset = r.U8(at + LOGFONT::CharSet);
    QString face = DecodeWideText(r.Bytes(at + LOGFONT::FaceName, LOGFONT::FaceNameBytes));
    // The name sits in a fixed field and ends at its first zero character. Without one, indexOf
    // gives -1 and left(-1) returns the whole string, so a name that fills the field is kept.
    f.Face = face.left(face.indexOf(QChar(0)));
    return f;
}

// Keeps the object slots, which must outlast a single record. The drawing state lives in the
// canvas, which is held by reference and must outlive the player.
class EmfPlayer {
public:
    EmfPlayer(const EmfHeader& header, GdiCanvas& canvas, std::int64_t maxPixels)
        : canvas_(canvas)
        , objects_(header.Handles)
        , maxPixels_(maxPixels) {}

    // Plays one record; false for a kind the program does not draw.
    // Throws when the record's contents cannot be used.
    bool Play(std::uint32_t type, const RecordReader& r);

private:
    DeviceContext& Dc() { return canvas_.Dc(); }
    // Puts a new object in the slot the record names. The object is built before this runs, so a
    // record whose contents throw while it is being built leaves the slot as it was.
    void CreateObject(const RecordReader& r, Object object) {
        const std::uint32_t index = r.U32(ihObject);
        if (index == 0) { // reserved for the metafile itself
            throw InvalidMetafile();
        }
        objects_.Put(index, std::move(object));
    }
    // A stock object or a slot's: stock objects are valid wherever an
    // object index is.
    Object ObjectAt(std::uint32_t index) {
        // Stock indices are tried first and never reach the table. The result is a value, so the
        // caller keeps its object whatever later happens to the slot.
        if (auto stock = StockObjectAt(index)) {
            return *std::move(stock);
        }
        return objects_.At(index);
    }
    void Text(const RecordReader& r, bool wide);
    void Blit(const RecordReader& r, std::uint32_t type);
    QImage Pattern(const RecordReader& r, std::size_t at);
    // The bitmap whose four offset and size fields start at at.
    RecordBitmap BitmapAt(const RecordReader& r, std::size_t at) const;

    GdiCanvas& canvas_;
    ObjectTable objects_;
    std::int64_t maxPixels_;
};

// Gathers the whole text record into a TextRun before the canvas is called, so nothing is drawn if
// a field turns out to lie outside the record.
void EmfPlayer::Text(const RecordReader& r, bool wide) {
    constexpr std::size_t At = EMR_EXTTEXTOUTW::emrtext;
    TextRun run;
    run.Reference = PointAt(r, At + emrtext::ptlReference);
    const std::uint32_t count = r.U32(At + emrtext::nChars);
    const std::uint32_t stringAt = r.U32(At + emrtext::offString);
    run.Options = r.U32(At + emrtext::options);
    run.Rect = RectAt(r, At + emrtext::rcl);
    const std::uint32_t dxAt = r.U32(At + emrtext::offDx);
    // The count is widened to 64 bits before it is doubled, so it cannot wrap to a small length.
    // stringAt counts from the record's start, not from the text fields.
    const auto bytes = r.Bytes(stringAt, std::uint64_t{count} * (wide ? 2 : 1));
    // 8-bit text does not name its encoding: the charset of the font selected at this moment
    // decides, so the record selecting that font must have been played before.
    run.Text = wide ? DecodeWideText(bytes) : DecodeAnsiText(bytes, Dc().CurrentFont.Charset);
    // An offset of 0 means the record gives no advances; the list then stays empty.
    if (dxAt != 0 && count != 0) {
        // With EtoPdy each entry is an x, y pair of which x alone is taken, so entry 2 is read at
        // dxAt + 16; otherwise it is at dxAt + 8.
        const std::size_t step = (run.Options & EtoPdy) != 0 ? 8 : 4;
        r.Require(dxAt, count, step);
        run.Advances.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            run.Advances.push_back(r.I32(dxAt + i * step));
        }
    }
    canvas_.Text(run);
}

// Drops the row order that comes with the image; Blit needs it to place its source rectangle, a
// pattern has none.
QImage EmfPlayer::Pattern(const RecordReader& r, std::size_t at) {
    return BitmapAt(r, at).Image;
}

// The whole record's reader is passed on because the two offsets count from the record's start,
// not from at.
RecordBitmap EmfPlayer::BitmapAt(const RecordReader& r, std::size_t at) const {
    using namespace BitmapFields;
    return DecodeRecordBitmap(r, r.U32(at + offBmi), r.U32(at + cbBmi), r.U32(at + offBits),
                              r.U32(at + cbBits), maxPixels_, canvas_.Budget());
}

// Brings five kinds of record in two layouts to one form (destination, source, raster operation,
// place of the bitmap fields) and then makes a single canvas call.
void EmfPlayer::Blit(const RecordReader& r, std::uint32_t type) {
    QPointF dest;
    QSizeF destSize;
    QPointF src;
    QSizeF srcSize;
    std::uint32_t rop = SrcCopy;
    std::size_t bmiAt = 0; // where the four offset and size fields start
    bool countsFromBottom = false;
    if (type == StretchDiBits || type == SetDiBitsToDevice) {
        using namespace EMR_STRETCHDIBITS;
        dest = PointAt(r, xDest);
        src = PointAt(r, xSrc);
        srcSize = QSizeF(r.I32(cxSrc), r.I32(cxSrc + 4));
        bmiAt = offBmiSrc;
        // SetDiBitsToDevice does not stretch, and its record holds neither a raster operation nor
        // a destination size, so it copies at the source's size.
        destSize = srcSize;
        if (type == StretchDiBits) {
            rop = r.U32(BitBltRasterOperation);
            destSize = QSizeF(r.I32(cxDest), r.I32(cxDest + 4));
        }
        // In these two records src.y may count from the bitmap's bottom edge. The correction waits
        // until the bitmap is decoded and its row order is known.
        countsFromBottom = true;
    } else { // BitBlt, StretchBlt, AlphaBlend
        using namespace EMR_STRETCHBLT;
        dest = PointAt(r, xDest);
        destSize = QSizeF(r.I32(cxDest), r.I32(cxDest + 4));
        // An AlphaBlend record keeps its blend function in this field, which must not be taken for
        // a raster operation.
        rop = type == AlphaBlend ? SrcCopy : r.U32(BitBltRasterOperation);
        src = PointAt(r, xSrc);
        bmiAt = offBmiSrc;
        // A BitBlt record has no source size; at that offset other data may already begin. It does
        // not scale, so the destination's size serves for both.
        srcSize = type == BitBlt ? destSize : QSizeF(r.I32(cxSrc), r.I32(cxSrc + 4));
    }
    const QRectF destRect(dest, destSize);
    if (r.U32(bmiAt + BitmapFields::cbBmi) == 0) {
        canvas_.PatternBlit(destRect, rop); // no source bitmap
        return;
    }
    const RecordBitmap bitmap = BitmapAt(r, bmiAt);
    QRectF source(src, srcSize);
    if (countsFromBottom && bitmap.BottomUp) {
        // In an image 100 rows high, a source at y 10 that is 20 high starts at row 100 - 10 - 20
        // = 70 from the top. moveTop keeps the height.
        source.moveTop(bitmap.Image.height() - src.y() - srcSize.height());
    }
    canvas_.Bitmap(destRect, bitmap.Image, source, rop);
}

// Records that are handled without drawing, such as Comment or CreatePalette, return true as well,
// so PlayEmf notes just the kinds that have no case here.
bool EmfPlayer::Play(std::uint32_t type, const RecordReader& r) {
    // Fetched anew for each record, since SaveDc and RestoreDc work on the saved states; within
    // one call it is not used after either.
    DeviceContext& dc = Dc();
    // Window and viewport extents follow the same rule. A refused extent leaves the old one in
    // force.
    const auto setExtent = [&](QSizeF& extent) {
        const QSizeF e(r.I32(Value), r.I32(Value + 4));
        // Extents count only in the scalable modes; zero is refused there.
        if ((dc.MapMode == MmIsotropic || dc.MapMode == MmAnisotropic) && e.width() != 0 &&
            e.height() != 0) {
            extent = e;
        }
    };
    const auto scaleExtent = [&](QSizeF& extent) {
        using namespace EMR_SCALEVIEWPORTEXTEX;
        const std::int32_t xDen = r.I32(xDenom);
        const std::int32_t yDen = r.I32(yDenom);
        // A zero in any of the four numbers leaves the extent alone: as a denominator it would
        // divide by zero, as a numerator it would make the extent zero. The arithmetic is in
        // floating point, so 300 scaled by 2/3 gives 200.
        if (xDen != 0 && yDen != 0 && r.I32(xNum) != 0 && r.I32(yNum) != 0) {
            extent =
                QSizeF(extent.width() * r.I32(xNum) / xDen, extent.height() * r.I32(yNum) / yDen);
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
        dc.WindowOrg = PointAt(r, Value);
        break;
    case SetViewportExtEx:
        setExtent(dc.ViewportExt);
        break;
    case SetViewportOrgEx:
        dc.ViewportOrg = PointAt(r, Value);
        break;
    case ScaleViewportExtEx:
        scaleExtent(dc.ViewportExt);
        break;
    case ScaleWindowExtEx:
        scaleExtent(dc.WindowExt);
        break;
    case SetMapMode:
        // A mode outside the range is ignored and the current one stays.
        if (const std::uint32_t mode = r.U32(Value); mode >= MmText && mode <= MmAnisotropic) {
            dc.MapMode = static_cast<int>(mode);
        }
        break;
    case SetWorldTransform:
        canvas_.SetWorldTransform(TransformAt(r, Value));
        break;
    case ModifyWorldTransform:
        canvas_.ModifyWorldTransform(TransformAt(r, EMR_MODIFYWORLDTRANSFORM::xform),
                                     r.U32(EMR_MODIFYWORLDTRANSFORM::iMode));
        break;

    case SetBkMode:
        // Any value other than Transparent counts as Opaque, so no unknown mode gets into the
        // context. The fill mode below falls back to Alternate in the same way.
        dc.BackgroundMode = r.U32(Value) == Transparent ? Transparent : Opaque;
        break;
    case SetPolyFillMode:
        dc.FillMode = r.U32(Value) == Winding ? Winding : Alternate;
        break;
    case SetRop2:
        dc.Rop2 = static_cast<int>(r.U32(Value) & 0xFF);
        break;
    case SetTextAlign:
        dc.TextAlign = r.U32(Value);
        break;
    case SetTextColor:
        // The colour is in the low three bytes; the top byte is masked off here and wherever else
        // a colour is read.
        dc.TextColor = r.U32(Value) & 0xFFFFFF;
        break;
    case SetBkColor:
        dc.BackgroundColor = r.U32(Value) & 0xFFFFFF;
        break;
    case SetArcDirection:
        dc.Clockwise = r.U32(Value) == AdClockwise;
        break;
    case SetMiterLimit:
        dc.MiterLimit = r.U32(Value);
        break;

    case SaveDc:
        canvas_.Save();
        break;
    case RestoreDc:
        // Read as signed, because a negative level counts back from the current state, as in
        // RestoreDC.
        canvas_.Restore(r.I32(Value));
        break;

    case SelectObject:
        SelectInto(ObjectAt(r.U32(Value)), dc);
        break;
    case DeleteObject:
        // Stock objects do not live in the table, so a request to delete one is passed over.
        if (!IsStock(r.U32(ihObject))) {
            objects_.Delete(r.U32(ihObject));
        }
        break;
    case SelectPalette:
        // The index is resolved as for SelectObject, but the result is dropped, since palettes are
        // not drawn.
        static_cast<void>(ObjectAt(r.U32(ihObject)));
        break;
    case CreatePalette:
    case CreateColorSpace:
    case CreateColorSpaceW:
        // The slot still gets an entry, though an empty one, so the index is taken when later
        // records name it.
        CreateObject(r, std::monostate{});
        break;
    case CreatePen: {
        // A width of 0 is one pixel; any other is in logical units.
        constexpr std::size_t At = EMR_CREATEPEN::lopn;
        const std::int32_t width = r.I32(At + LOGPEN::lopnWidth);
        // The width is turned into a double before abs, as the lowest 32-bit integer has no
        // positive counterpart in its own type.
        CreateObject(r, Pen{r.U32(At + LOGPEN::lopnStyle) & PsStyleMask,
                            std::abs(double(width)),
                            width == 0,
                            r.U32(At + LOGPEN::lopnColor) & 0xFFFFFF,
                            {}});
        break;
    }
    case ExtCreatePen: {
        using namespace LOGPEN_EX;
        constexpr std::size_t At = EMR_EXTCREATEPEN::elp;
        const std::uint32_t style = r.U32(At + elpPenStyle);
        // The style is kept whole, unlike in CreatePen, because an extended pen also carries its
        // type, cap and join in it. Without PsGeometric the pen is cosmetic.
        Pen pen{style,
                double(r.U32(At + elpWidth)),
                (style & PsGeometric) == 0,
                r.U32(At + elpColor) & 0xFFFFFF,
                {}};
        // An extended pen paints with a brush, so a null brush turns it into a null pen whatever
        // its line style.
        if (r.U32(At + elpBrushStyle) == BsNull) {
            pen.Style = PsNull;
        }
        const std::uint32_t dashes = r.U32(At + elpNumEntries);
        if ((style & PsStyleMask) == PsUserStyle) {
            // All declared entries must lie inside the record, though no more than 16 are used:
            // with 20 entries, 80 bytes are checked and the last 4 dashes are dropped.
            r.Require(At + elpStyleEntry, dashes, 4);
            for (std::size_t i = 0; i < std::min<std::size_t>(dashes, MaxUserDashes); ++i) {
                pen.Dashes.push_back(r.U32(At + elpStyleEntry + i * 4));
            }
        }
        CreateObject(r, pen);
        break;
    }
    case CreateBrushIndirect: {
        constexpr std::size_t At = EMR_CREATEBRUSHINDIRECT::lb;
        const std::uint32_t style = r.U32(At + LOGBRUSH::lbStyle);
        // This record has no room for a pattern's bitmap, so any style but null and hatched is
        // painted solid in the record's colour.
        CreateObject(r, Brush{style == BsNull || style == BsHatched ? std::uint32_t{style}
                                                                    : std::uint32_t{BsSolid},
                              r.U32(At + LOGBRUSH::lbColor) & 0xFFFFFF,
                              r.U32(At + LOGBRUSH::lbHatch),
                              {}});
        break;
    }
    case CreateMonoBrush:
    case CreateDibPatternBrushPt:
        // Both kinds share one layout. Colour and hatch stay 0, since the pattern comes from the
        // image.
        CreateObject(r,
                     Brush{BsDibPatternPt, 0, 0, Pattern(r, EMR_CREATEDIBPATTERNBRUSHPT::offBmi)});
        break;
    case ExtCreateFontIndirectW:
        CreateObject(r, FontAt(r, EMR_EXTCREATEFONTINDIRECTW::elw));
        break;

    case MoveToEx:
        canvas_.MoveTo(PointAt(r, Value));
        break;
    case LineTo:
        canvas_.LineTo(PointAt(r, Value));
        break;
    case SetPixelV:
        canvas_.SetPixel(PointAt(r, EMR_SETPIXELV::ptlPixel),
                         r.U32(EMR_SETPIXELV::crColor) & 0xFFFFFF);
        break;
    case Rectangle:
        canvas_.Rectangle(RectAt(r, EMR_ARC::rclBox));
        break;
    case Ellipse:
        canvas_.Ellipse(RectAt(r, EMR_ARC::rclBox));
        break;
    case RoundRect:
        // The corner size lies at offset 24, where the arc records keep their start point; the
        // record's type decides how those bytes are read.
        canvas_.RoundRect(RectAt(r, EMR_ARC::rclBox),
                          QSizeF(r.I32(EMR_ARC::szlCorner), r.I32(EMR_ARC::szlCorner + 4)));
        break;
    case Arc:
        // The four arc records share one layout and differ in how the ends of the arc are joined,
        // which ArcKind tells the canvas.
        canvas_.Arc(ArcKind::Arc, RectAt(r, EMR_ARC::rclBox), PointAt(r, EMR_ARC::ptlStart),
                    PointAt(r, EMR_ARC::ptlEnd));
        break;
    case ArcTo:
        canvas_.Arc(ArcKind::ArcTo, RectAt(r, EMR_ARC::rclBox), PointAt(r, EMR_ARC::ptlStart),
                    PointAt(r, EMR_ARC::ptlEnd));
        break;
    case Chord:
        canvas_.Arc(ArcKind::Chord, RectAt(r, EMR_ARC::rclBox), PointAt(r, EMR_ARC::ptlStart),
                    PointAt(r, EMR_ARC::ptlEnd));
        break;
    case Pie:
        canvas_.Arc(ArcKind::Pie, RectAt(r, EMR_ARC::rclBox), PointAt(r, EMR_ARC::ptlStart),
                    PointAt(r, EMR_ARC::ptlEnd));
        break;
    case AngleArc:
        canvas_.AngleArc(PointAt(r, EMR_ANGLEARC::ptlCenter), r.U32(EMR_ANGLEARC::nRadius),
                         r.F32(EMR_ANGLEARC::eStartAngle), r.F32(EMR_ANGLEARC::eSweepAngle));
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
        canvas_.SelectClipPath(r.U32(Value));
        break;

    case ExcludeClipRect:
        canvas_.ExcludeClipRect(RectAt(r, Value));
        break;
    case IntersectClipRect:
        canvas_.IntersectClipRect(RectAt(r, Value));
        break;
    case OffsetClipRgn:
        canvas_.OffsetClip(PointAt(r, Value));
        break;
    case ExtSelectClipRgn: {
        using namespace EMR_EXTSELECTCLIPRGN;
        // A record without region data passes an empty list, and the mode goes along with it, so
        // the canvas decides what that means for the clip.
        canvas_.SelectClipRegion(RegionAt(r, RgnData, r.U32(cbRgnData)), r.U32(iMode));
        break;
    }
    case FillRgn: {
        using namespace EMR_FILLRGN;
        const Object object = ObjectAt(r.U32(ihBrush));
        // An object of another kind paints nothing, yet the record counts as handled.
        if (const auto* brush = std::get_if<Brush>(&object)) {
            canvas_.FillRegion(RegionAt(r, RgnData, r.U32(cbRgnData)), *brush);
        }
        break;
    }
    case PaintRgn:
        // Paints with the brush selected now. The record names no brush, so its region data starts
        // 4 bytes earlier than in FillRgn, at 28.
        canvas_.FillRegion(RegionAt(r, EMR_PAINTRGN::RgnData, r.U32(EMR_PAINTRGN::cbRgnData)),
                           dc.CurrentBrush);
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

    case Comment: // EMF+ among them
        break;
    default:
        // PlayEmf notes the kind and its position, then moves on to the next record.
        return false;
    }
    return true;
}

// Whether the bytes [from, from + count) of the header, a field the
// header names (its offset, its length), lie over [at, end).
bool Overlaps(std::uint64_t from, std::uint64_t count, std::uint64_t at, std::uint64_t end) {
    // An offset or length of 0 means the field is absent. Ranges that only touch do not overlap:
    // data at 108 leaves [100, 108) free. Callers widen 32-bit header fields to 64 bits, so from +
    // count cannot wrap.
    return count != 0 && from != 0 && from < end && at < from + count;
}

// Whether the header holds the micrometre size of its second extension:
// only where it is long enough for it and neither the description nor the
// first extension's pixel format lies over it. Many writers put the
// description right after the 88 bytes every header has.
bool HasMicrometres(const RecordReader& header) {
    using namespace EMR_HEADER;
    // This test comes first because a shorter header need not have the pixel format fields read
    // below.
    if (header.Size() < SizeExtension2) {
        return false;
    }
    const auto over = [&](std::uint64_t at, std::uint64_t end) {
        return Overlaps(header.U32(offDescription), std::uint64_t{header.U32(nDescription)} * 2, at,
                        end);
    };
    // The second extension follows the first: text over either leaves it out.
    if (over(cbPixelFormat, SizeExtension2)) {
        // A description of 10 characters at offset 88 covers [88, 108) and rules the micrometres
        // out; one starting at 108 does not.
        return false;
    }
    return !Overlaps(header.U32(offPixelFormat), header.U32(cbPixelFormat), szlMicrometers,
                     SizeExtension2);
}

} // namespace

EmfHeader ReadEmfHeader(std::span<const std::uint8_t> file) {
    using namespace EMR_HEADER;
    const RecordReader whole(file);
    // The length is tested first, so the type and the signature are read only where the data
    // reaches that far.
    if (file.size() < Size || whole.U32(0) != Header || whole.U32(dSignature) != HeaderSignature) {
        throw InvalidMetafile();
    }
    const std::uint32_t size = whole.U32(4);
    if (size < Size || size % 4 != 0 || size > file.size()) {
        throw InvalidMetafile();
    }
    // From here on fields come from a reader of the header record alone, so none can be taken from
    // the record after it.
    const RecordReader r(file.first(size));
    EmfHeader h;
    h.Bounds = RectAt(r, rclBounds);
    h.Frame = RectAt(r, rclFrame);
    h.Bytes = r.U32(nBytes);
    h.Handles = r.U16(nHandles);
    // The file may go on after the metafile, but the declared length has to fit in it and cover
    // the header. PlayEmf relies on both bounds.
    if (h.Bytes > file.size() || h.Bytes < size) {
        throw InvalidMetafile();
    }
    // The reference device: its size in pixels and in millimetres, or (in
    // the longer header) in micrometres, which is more exact.
    const double devX = r.I32(szlDevice);
    const double devY = r.I32(szlDevice + 4);
    double mmX = r.I32(szlMillimeters);
    double mmY = r.I32(szlMillimeters + 4);
    if (HasMicrometres(r) && r.I32(szlMicrometers) > 0 && r.I32(szlMicrometers + 4) > 0) {
        mmX = r.I32(szlMicrometers) / 1000.0;
        mmY = r.I32(szlMicrometers + 4) / 1000.0;
    }
    if (devX > 0 && devY > 0 && mmX > 0 && mmY > 0) {
        // With 1920 pixels across 508 mm, a pixel is 508 / 1920, about 0.265 mm wide. The axes are
        // kept apart because pixels need not be square.
        h.MmPerDevice = QSizeF(mmX / devX, mmY / devY);
    } else {
        h.MmPerDevice = QSizeF(25.4 / 96, 25.4 / 96); // a plain screen
    }
    return h;
}

// header must be what ReadEmfHeader returned for this same file: its checks keep the declared
// length inside the file and the first record's offset inside that length.
void PlayEmf(std::span<const std::uint8_t> file, const EmfHeader& header, GdiCanvas& canvas,
             std::int64_t maxPixels) {
    EmfPlayer player(header, canvas, maxPixels);
    RecordSkips skips;
    const std::span<const std::uint8_t> records = file.first(header.Bytes);
    std::size_t at = RecordReader(records).U32(4); // past the header
    // at never passes the end: it starts within the records and grows by sizes checked against
    // what is left. Each size is at least 8, so the loop always advances.
    while (true) {
        if (records.size() - at < RecordHeaderSize) {
            throw InvalidMetafile(); // ended without its end-of-file record
        }
        const RecordReader head(records.subspan(at, RecordHeaderSize));
        const std::uint32_t type = head.U32(0);
        const std::uint32_t size = head.U32(4);
        // With 92 bytes left, a size of 96 is refused. Comparing with the remainder avoids adding
        // an unchecked size to at.
        if (size < RecordHeaderSize || size % 4 != 0 || size > records.size() - at) {
            throw InvalidMetafile();
        }
        // The one regular way out of the loop; bytes after this record are not looked at. Whether
        // the file is refused after all depends on what the canvas says it drew.
        if (type == Eof) {
            skips.RefuseIfNothingDrawn(canvas.Drew());
            return;
        }
        // Charged before the record is played and outside the try, so records that are not drawn
        // count too, and going over the bound ends the whole drawing.
        canvas.Budget().Records(1);
        try {
            // The reader covers this record alone, so offsets inside it count from its start and
            // its data ends where the next record begins.
            if (!player.Play(type, RecordReader(records.subspan(at, size)))) {
                skips.NotDrawn("EMF", type, at);
            }
        } catch (const TooComplexError&) {
            // This handler has to stand before the one for DecodeError: spent bounds must stop the
            // playing, not pass as one more unusable record.
            throw;
        } catch (const DecodeError& e) {
            // Playing goes on after this, because the record's size was checked above and the next
            // start is known even when the contents are unusable.
            skips.Unusable("EMF", type, at, e);
        }
        at += size;
    }
}

} // namespace gdi
