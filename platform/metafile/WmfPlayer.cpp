#include "WmfPlayer.h"

#include "ObjectTable.h"
#include "RasterOps.h"
#include "RecordBitmap.h"
#include "RecordReader.h"
#include "RecordSkips.h"
#include "TextCodec.h"
#include "WmfRecords.h"

#include <algorithm>

namespace gdi {

namespace {

using namespace wmf;

// A classic metafile: an optional 22-byte placeable header (key, bounding
// box in logical units, units per inch), an 18-byte header (type, header
// size 9 words, version, file size in words, object count, longest record,
// unused), then records, each a 32-bit size in 16-bit words, a 16-bit
// function, and 16-bit parameters, most of them stored last first (y
// before x, bottom before top). The last record is an end-of-file record.
//
// Departures: bitmaps of the device-dependent kind, regions, palettes and
// escapes are skipped (their objects still take their slots, so later
// indices stay right). A record whose contents cannot be used is skipped
// too, as the device interface plays on after a failing call; only a
// broken sequence of records refuses the file, or one of which nothing
// could be drawn.

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::size_t PlaceableSize = 22;
constexpr std::size_t HeaderSize = 18;
constexpr std::size_t RecordHeaderSize = 6;
constexpr std::uint16_t BsPatternBitmap = 3; // a device-dependent bitmap

// The n-th 16-bit parameter.
std::int16_t P(const RecordReader& r, std::size_t n) {
    return r.I16(RecordHeaderSize + 2 * n);
}

// Parameters stored bottom, right, top, left from parameter n.
QRectF BoxAt(const RecordReader& r, std::size_t n) {
    return {QPointF(P(r, n + 3), P(r, n + 2)), QPointF(P(r, n + 1), P(r, n))};
}

// A point stored y, x from parameter n.
QPointF PointAt(const RecordReader& r, std::size_t n) {
    return {static_cast<double>(P(r, n + 1)), static_cast<double>(P(r, n))};
}

QPolygonF PointsAt(const RecordReader& r, std::size_t at, std::uint64_t count) {
    r.Require(at, count, 4);
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        points.append(QPointF(r.I16(at + 4 * i), r.I16(at + 4 * i + 2)));
    }
    return points;
}

class WmfPlayer {
public:
    WmfPlayer(const WmfHeader& header, GdiCanvas& canvas, std::int64_t maxPixels)
        : canvas_(canvas)
        , objects_(header.Objects)
        , maxPixels_(maxPixels) {}

    // Plays one record; false for a kind the program does not draw.
    // Throws when the record's contents cannot be used.
    bool Play(std::uint16_t function, const RecordReader& r);

private:
    DeviceContext& Dc() { return canvas_.Dc(); }
    void Text(const RecordReader& r, bool extended);
    void Blit(const RecordReader& r, std::uint16_t function);
    gdi::Font FontOf(const RecordReader& r);

    GdiCanvas& canvas_;
    ObjectTable objects_;
    std::int64_t maxPixels_;
};

gdi::Font WmfPlayer::FontOf(const RecordReader& r) {
    // LOGFONT with 16-bit fields: height, width, escapement, orientation,
    // weight, then bytes: italic, underline, strike-out, character set,
    // three precisions and the pitch, then the face name (up to 32 bytes,
    // ended by a zero or by the record).
    gdi::Font f;
    f.Height = r.I16(wmf::Font::Height);
    f.Width = r.I16(wmf::Font::Width);
    f.Escapement = r.I16(wmf::Font::Escapement);
    f.Weight = r.I16(wmf::Font::Weight);
    f.Italic = r.U8(wmf::Font::Italic) != 0;
    f.Underline = r.U8(wmf::Font::Underline) != 0;
    f.StrikeOut = r.U8(wmf::Font::StrikeOut) != 0;
    f.Charset = r.U8(wmf::Font::CharSet);
    constexpr std::size_t FaceAt = wmf::Font::Facename;
    std::size_t length = 0;
    while (length < wmf::Font::FacenameBytes && FaceAt + length < r.Size() &&
           r.U8(FaceAt + length) != 0) {
        ++length;
    }
    f.Face = DecodeAnsiText(r.Bytes(FaceAt, length), f.Charset);
    return f;
}

void WmfPlayer::Text(const RecordReader& r, bool extended) {
    TextRun run;
    std::size_t stringAt = 0;
    std::uint16_t count = 0;
    if (extended) {
        // y, x, count, options, [rectangle], string, [advances].
        namespace Ext = META_EXTTEXTOUT;
        run.Reference = PointAt(r, 0);
        count = r.U16(Ext::StringLength);
        run.Options = r.U16(Ext::fwOpts);
        stringAt = Ext::String;
        if ((run.Options & (EtoOpaque | EtoClipped)) != 0) {
            constexpr std::size_t At = Ext::Rectangle;
            run.Rect =
                QRectF(QPointF(r.I16(At), r.I16(At + 2)), QPointF(r.I16(At + 4), r.I16(At + 6)));
            stringAt = Ext::StringAfterRectangle;
        }
    } else {
        // count, string (padded to a word), y, x.
        count = r.U16(META_TEXTOUT::StringLength);
        stringAt = META_TEXTOUT::String;
        const std::size_t after = stringAt + (std::size_t{count} + 1) / 2 * 2;
        run.Reference = QPointF(r.I16(after + 2), r.I16(after));
    }
    run.Text = DecodeAnsiText(r.Bytes(stringAt, count), Dc().CurrentFont.Charset);
    const std::size_t dxAt = stringAt + (std::size_t{count} + 1) / 2 * 2;
    if (extended && count > 0 && r.Size() >= dxAt + 2 * std::size_t{count}) {
        run.Advances.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            run.Advances.push_back(r.I16(dxAt + 2 * i));
        }
    }
    canvas_.Text(run);
}

void WmfPlayer::Blit(const RecordReader& r, std::uint16_t function) {
    // The bitmap-less forms carry one more (reserved) word where the
    // bitmap's forms start their parameters; the record's size tells them
    // apart.
    const bool noBitmap = r.Size() == (std::size_t{function} >> 8) * 2 + 6;
    const std::uint32_t rop = r.U32(RasterOperation);
    std::size_t n = 2; // first parameter after the raster operation
    QRectF source;
    QRectF dest;
    bool countsFromBottom = false;
    switch (function) {
    case DibBitBlt: {
        n += noBitmap ? 1 : 0;
        const QPointF src = PointAt(r, n);
        const QSizeF size(P(r, n + 3), P(r, n + 2));
        source = QRectF(src, size);
        dest = QRectF(PointAt(r, n + 4), size);
        break;
    }
    case DibStretchBlt:
        n += noBitmap ? 1 : 0;
        source = QRectF(PointAt(r, n + 2), QSizeF(P(r, n + 1), P(r, n)));
        dest = QRectF(PointAt(r, n + 6), QSizeF(P(r, n + 5), P(r, n + 4)));
        break;
    case StretchDib: // with the colour usage first
        source = QRectF(PointAt(r, n + 3), QSizeF(P(r, n + 2), P(r, n + 1)));
        dest = QRectF(PointAt(r, n + 7), QSizeF(P(r, n + 6), P(r, n + 5)));
        n += 9;
        countsFromBottom = true;
        break;
    default: // SetDibToDev: usage, scan count, first scan, source, size, destination
        source = QRectF(PointAt(r, 3), QSizeF(P(r, 6), P(r, 5)));
        dest = QRectF(PointAt(r, 7), source.size());
        n = 9;
        countsFromBottom = true;
        break;
    }
    if (function == DibBitBlt || function == DibStretchBlt) {
        n += function == DibBitBlt ? 6 : 8;
        if (noBitmap) {
            canvas_.PatternBlit(dest, rop);
            return;
        }
    }
    const std::size_t dibAt = RecordHeaderSize + 2 * n;
    const RecordBitmap bitmap = DecodeRecordBitmap(r, dibAt, r.Size() - std::min(r.Size(), dibAt),
                                                   std::nullopt, 0, maxPixels_, canvas_.Budget());
    if (countsFromBottom && bitmap.BottomUp) {
        source.moveTop(bitmap.Image.height() - source.y() - source.height());
    }
    canvas_.Bitmap(dest, bitmap.Image, source, function == SetDibToDev ? SrcCopy : rop);
}

bool WmfPlayer::Play(std::uint16_t function, const RecordReader& r) {
    DeviceContext& dc = Dc();
    const bool scalable = dc.MapMode == MmIsotropic || dc.MapMode == MmAnisotropic;
    const auto setExtent = [&](QSizeF& extent) {
        const QSizeF e(P(r, 1), P(r, 0));
        if (scalable && e.width() != 0 && e.height() != 0) {
            extent = e;
        }
    };
    const auto scaleExtent = [&](QSizeF& extent) {
        // y denominator, y numerator, x denominator, x numerator.
        if (P(r, 0) != 0 && P(r, 2) != 0 && P(r, 1) != 0 && P(r, 3) != 0) {
            extent =
                QSizeF(extent.width() * P(r, 3) / P(r, 2), extent.height() * P(r, 1) / P(r, 0));
        }
    };
    switch (function) {
    case SaveDc:
        canvas_.Save();
        break;
    case RestoreDc:
        canvas_.Restore(P(r, 0));
        break;
    case SetBkColor:
        dc.BackgroundColor = r.U32(META_SETBKCOLOR::ColorRef) & 0xFFFFFF;
        break;
    case SetTextColor:
        dc.TextColor = r.U32(META_SETBKCOLOR::ColorRef) & 0xFFFFFF;
        break;
    case SetBkMode:
        dc.BackgroundMode = P(r, 0) == Transparent ? Transparent : Opaque;
        break;
    case SetMapMode:
        if (const int mode = P(r, 0); mode >= MmText && mode <= MmAnisotropic) {
            dc.MapMode = mode;
        }
        break;
    case SetRop2:
        dc.Rop2 = P(r, 0) & 0xFF;
        break;
    case SetPolyFillMode:
        dc.FillMode = P(r, 0) == Winding ? Winding : Alternate;
        break;
    case SetTextAlign:
        dc.TextAlign = r.U16(Params);
        break;
    case SetWindowOrg:
        dc.WindowOrg = PointAt(r, 0);
        break;
    case SetWindowExt:
        setExtent(dc.WindowExt);
        break;
    case SetViewportOrg:
        dc.ViewportOrg = PointAt(r, 0);
        break;
    case SetViewportExt:
        setExtent(dc.ViewportExt);
        break;
    case OffsetWindowOrg:
        dc.WindowOrg += PointAt(r, 0);
        break;
    case OffsetViewportOrg:
        dc.ViewportOrg += PointAt(r, 0);
        break;
    case ScaleWindowExt:
        scaleExtent(dc.WindowExt);
        break;
    case ScaleViewportExt:
        scaleExtent(dc.ViewportExt);
        break;

    case LineTo:
        canvas_.LineTo(PointAt(r, 0));
        break;
    case MoveTo:
        canvas_.MoveTo(PointAt(r, 0));
        break;
    case ExcludeClipRect:
        canvas_.ExcludeClipRect(BoxAt(r, 0));
        break;
    case IntersectClipRect:
        canvas_.IntersectClipRect(BoxAt(r, 0));
        break;
    case OffsetClipRgn:
        canvas_.OffsetClip(PointAt(r, 0));
        break;
    case Rectangle:
        canvas_.Rectangle(BoxAt(r, 0));
        break;
    case Ellipse:
        canvas_.Ellipse(BoxAt(r, 0));
        break;
    case RoundRect:
        canvas_.RoundRect(BoxAt(r, 2), QSizeF(P(r, 1), P(r, 0)));
        break;
    case Arc:
        canvas_.Arc(ArcKind::Arc, BoxAt(r, 4), PointAt(r, 2), PointAt(r, 0));
        break;
    case Pie:
        canvas_.Arc(ArcKind::Pie, BoxAt(r, 4), PointAt(r, 2), PointAt(r, 0));
        break;
    case Chord:
        canvas_.Arc(ArcKind::Chord, BoxAt(r, 4), PointAt(r, 2), PointAt(r, 0));
        break;
    case SetPixel:
        canvas_.SetPixel(PointAt(r, 2), r.U32(META_SETBKCOLOR::ColorRef) & 0xFFFFFF);
        break;
    case Polygon:
        canvas_.Polygons({PointsAt(r, META_POLYGON::aPoints, r.U16(META_POLYGON::NumberOfPoints))});
        break;
    case Polyline:
        canvas_.Polyline(PointsAt(r, META_POLYGON::aPoints, r.U16(META_POLYGON::NumberOfPoints)));
        break;
    case PolyPolygon: {
        using namespace META_POLYPOLYGON;
        const std::uint16_t figures = r.U16(NumberOfPolygons);
        r.Require(aPointsPerPolygon, figures, 2);
        std::size_t at = aPointsPerPolygon + 2 * std::size_t{figures};
        std::vector<QPolygonF> polygons;
        for (std::size_t i = 0; i < figures; ++i) {
            const std::uint16_t n = r.U16(aPointsPerPolygon + 2 * i);
            polygons.push_back(PointsAt(r, at, n));
            at += 4 * std::size_t{n};
        }
        canvas_.Polygons(polygons);
        break;
    }
    case TextOut:
        Text(r, false);
        break;
    case ExtTextOut:
        Text(r, true);
        break;
    case PatBlt: // rop, height, width, y, x
        canvas_.PatternBlit(QRectF(PointAt(r, 4), QSizeF(P(r, 3), P(r, 2))),
                            r.U32(RasterOperation));
        break;
    case DibBitBlt:
    case DibStretchBlt:
    case StretchDib:
    case SetDibToDev:
        Blit(r, function);
        break;

    case CreatePenIndirect: {
        namespace Create = META_CREATEPENINDIRECT;
        const std::int16_t width = r.I16(Create::Width);
        objects_.PutFirstFree(Pen{r.U16(Create::PenStyle),
                                  double(std::abs(width)),
                                  width == 0,
                                  r.U32(Create::ColorRef) & 0xFFFFFF,
                                  {}});
        break;
    }
    case CreateBrushIndirect: {
        namespace Create = META_CREATEBRUSHINDIRECT;
        const std::uint16_t style = r.U16(Create::BrushStyle);
        objects_.PutFirstFree(Brush{style == BsNull || style == BsHatched ? std::uint32_t{style}
                                                                          : std::uint32_t{BsSolid},
                                    r.U32(Create::ColorRef) & 0xFFFFFF,
                                    r.U16(Create::BrushHatch),
                                    {}});
        break;
    }
    case DibCreatePatternBrush: {
        using namespace META_DIBCREATEPATTERNBRUSH;
        if (r.U16(Style) == BsPatternBitmap) {
            objects_.PutFirstFree(Brush{BsSolid, 0x808080, 0, {}});
            break;
        }
        const RecordBitmap bitmap =
            DecodeRecordBitmap(r, Target, r.Size() - std::min<std::size_t>(r.Size(), Target),
                               std::nullopt, 0, maxPixels_, canvas_.Budget());
        objects_.PutFirstFree(Brush{BsDibPatternPt, 0, 0, bitmap.Image});
        break;
    }
    case CreatePatternBrush:
        objects_.PutFirstFree(Brush{BsSolid, 0x808080, 0, {}});
        break;
    case CreateFontIndirect:
        objects_.PutFirstFree(FontOf(r));
        break;
    case CreatePalette:
    case CreateRegion:
        objects_.PutFirstFree(std::monostate{});
        break;
    case SelectObject:
        objects_.Select(r.U16(Params), dc);
        break;
    case DeleteObject:
        objects_.Delete(r.U16(Params));
        break;
    case SelectPalette:
    case SelectClipRegion:
        static_cast<void>(objects_.At(r.U16(Params)));
        break;
    default:
        return false; // escapes, regions, palettes, device-dependent bitmaps
    }
    return true;
}

} // namespace

WmfHeader ReadWmfHeader(std::span<const std::uint8_t> file) {
    const RecordReader whole(file);
    WmfHeader h;
    std::size_t at = 0;
    if (file.size() >= 4 && whole.U32(META_PLACEABLE::Key) == PlaceableKey) {
        h.Placeable = true;
        using namespace META_PLACEABLE;
        h.Box = QRectF(QPointF(whole.I16(BoundingBox), whole.I16(BoundingBox + 2)),
                       QPointF(whole.I16(BoundingBox + 4), whole.I16(BoundingBox + 6)))
                    .normalized();
        h.UnitsPerInch = whole.U16(Inch);
        if (h.UnitsPerInch == 0) {
            throw InvalidMetafile();
        }
        at = PlaceableSize;
    }
    if (file.size() < at + HeaderSize) {
        throw InvalidMetafile();
    }
    const RecordReader header(file.subspan(at, HeaderSize));
    const std::uint16_t type = header.U16(META_HEADER::Type);
    const std::uint16_t version = header.U16(META_HEADER::Version);
    if ((type != 1 && type != 2) || header.U16(META_HEADER::HeaderSize) != HeaderSize / 2 ||
        (version != 0x0100 && version != 0x0300)) {
        throw InvalidMetafile();
    }
    // The size the header states, in words. Some writers count the
    // placeable header in it too, and some state more than they write:
    // the records end at the stated size or the file's end, whichever
    // comes first, and a file cut short then lacks its end record.
    const std::uint64_t bytes = std::uint64_t{header.U32(META_HEADER::Size)} * 2;
    if (bytes < HeaderSize) {
        throw InvalidMetafile();
    }
    h.Objects = header.U16(META_HEADER::NumberOfObjects);
    h.RecordsAt = at + HeaderSize;
    h.End = static_cast<std::size_t>(std::min<std::uint64_t>(at + bytes, file.size()));
    if (!h.Placeable) {
        // The first window extent the records set is the picture's size.
        std::size_t r = h.RecordsAt;
        while (h.End - r >= RecordHeaderSize) {
            const RecordReader head(file.subspan(r, RecordHeaderSize));
            const std::uint64_t size = std::uint64_t{head.U32(0)} * 2;
            if (size < RecordHeaderSize || size > h.End - r || head.U16(4) == Eof) {
                break;
            }
            if (head.U16(4) == SetWindowExt && size >= 10) {
                const RecordReader ext(file.subspan(r, 10));
                h.Box = QRectF(0, 0, std::abs(ext.I16(8)), std::abs(ext.I16(6)));
                break;
            }
            r += static_cast<std::size_t>(size);
        }
    }
    return h;
}

void PlayWmf(std::span<const std::uint8_t> file, const WmfHeader& header, GdiCanvas& canvas,
             QSizeF viewport, std::int64_t maxPixels) {
    // The box fills the viewport until the records map otherwise; without
    // a box, logical units are device units.
    DeviceContext& dc = canvas.Dc();
    dc.MapMode = MmAnisotropic;
    dc.WindowOrg = header.Box.topLeft();
    dc.WindowExt = header.Box.isEmpty() ? viewport : header.Box.size();
    dc.ViewportExt = viewport;
    WmfPlayer player(header, canvas, maxPixels);
    RecordSkips skips(!canvas.Measuring());
    const std::span<const std::uint8_t> records = file.first(header.End);
    std::size_t at = header.RecordsAt;
    while (true) {
        if (records.size() - at < RecordHeaderSize) {
            throw InvalidMetafile(); // ended without its end-of-file record
        }
        const RecordReader head(records.subspan(at, RecordHeaderSize));
        const std::uint64_t bytes = std::uint64_t{head.U32(0)} * 2;
        if (bytes < RecordHeaderSize || bytes > records.size() - at) {
            throw InvalidMetafile();
        }
        const std::uint16_t function = head.U16(4);
        if (function == Eof) {
            skips.RefuseIfNothingDrawn(canvas.Drew());
            return;
        }
        canvas.Budget().Records(1);
        try {
            if (!player.Play(function,
                             RecordReader(records.subspan(at, static_cast<std::size_t>(bytes))))) {
                skips.NotDrawn("WMF", function, at);
            }
        } catch (const TooComplexError&) {
            throw;
        } catch (const DecodeError& e) {
            skips.Unusable("WMF", function, at, e);
        }
        at += static_cast<std::size_t>(bytes);
    }
}

} // namespace gdi
