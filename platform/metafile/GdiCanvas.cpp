#include "GdiCanvas.h"

#include "MetafileError.h"
#include "PathBounds.h"

#include <QBitmap>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace gdi {

namespace {

// Deeper SaveDC nesting than any drawing program writes; each level copies
// the whole state.
constexpr std::size_t MaxSaveDepth = 1024;

// Beyond this many dashes in one outline it is drawn solid: dashing costs
// per dash, and a dotted line round a huge figure would take minutes.
constexpr double MaxDashes = 100'000;

// The largest font the painter is asked for, in pixels: a glyph bigger
// than the bitmap shows nothing more, and costs with its area.
constexpr double MaxFontPixels = 4096;

// Glyphs up to this size go through the toolkit's glyph cache, larger ones
// are filled as outlines (the cache's own limit is 64).
constexpr double MaxCachedGlyphPixels = 64;

// The longest line of text laid out, in pixels.
constexpr double MaxTextReach = 1 << 24;

// The most elements a path may hold: widening a path again and again
// doubles it each time.
constexpr int MaxPathElements = 1 << 20;

// Outlines longer than this many elements are stroked in pieces.
constexpr int StrokePieceElements = 4096;

// Extended text output options.
constexpr std::uint32_t EtoOpaque = 0x2;
constexpr std::uint32_t EtoClipped = 0x4;
constexpr std::uint32_t EtoGlyphIndex = 0x10;

// Binary raster operations of pens and brushes.
constexpr int R2Black = 1;
constexpr int R2NotCopyPen = 4;
constexpr int R2Not = 6;
constexpr int R2XorPen = 7;
constexpr int R2MaskPen = 9;
constexpr int R2NotXorPen = 10;
constexpr int R2Nop = 11;
constexpr int R2MergePen = 15;
constexpr int R2White = 16;

QColor ColorOf(ColorRef c) {
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

bool FiniteTransform(const QTransform& t) {
    constexpr double Limit = 1e12;
    for (const double v :
         {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), t.m13(), t.m23(), t.m33()}) {
        if (!std::isfinite(v) || std::abs(v) > Limit) {
            return false;
        }
    }
    return true;
}

// How far one logical unit along x (or y) goes in pixels.
double ScaleAlong(const QTransform& t, QPointF unit) {
    return QLineF(t.map(QPointF(0, 0)), t.map(unit)).length();
}

// A ternary raster operation uses its source unless its result is the same
// for both source values (bit pairs 2 apart in the operation's index).
bool UsesSource(std::uint32_t rop) {
    const std::uint32_t index = (rop >> 16) & 0xFF;
    return ((index >> 2) & 0x33) != (index & 0x33);
}

QPainter::CompositionMode SourceMode(std::uint32_t rop) {
    switch ((rop >> 16) & 0xFF) {
    case 0xEE:
        return QPainter::RasterOp_SourceOrDestination;
    case 0x88:
        return QPainter::RasterOp_SourceAndDestination;
    case 0x66:
        return QPainter::RasterOp_SourceXorDestination;
    case 0x33:
        return QPainter::RasterOp_NotSource;
    case 0x44:
        return QPainter::RasterOp_SourceAndNotDestination;
    case 0x11:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 0xBB:
        return QPainter::RasterOp_NotSourceOrDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

QPainter::CompositionMode PenMode(int rop2) {
    switch (rop2) {
    case R2NotCopyPen:
        return QPainter::RasterOp_NotSource;
    case R2Not:
        return QPainter::RasterOp_NotDestination;
    case R2XorPen:
        return QPainter::RasterOp_SourceXorDestination;
    case R2MaskPen:
        return QPainter::RasterOp_SourceAndDestination;
    case R2NotXorPen:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2MergePen:
        return QPainter::RasterOp_SourceOrDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// The angle, in degrees counter-clockwise, at which the ray from the
// ellipse's centre through p meets it, as the painter's arcs measure it
// (the ellipse's parameter, not the ray's own angle).
double ArcAngle(const QRectF& box, QPointF p) {
    const QPointF c = box.center();
    const double rx = std::max(box.width() / 2, 1e-9);
    const double ry = std::max(box.height() / 2, 1e-9);
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / std::numbers::pi;
}

// The sweep from start to end in the given direction; equal angles sweep a
// full turn.
double Sweep(double start, double end, bool clockwise) {
    double ccw = std::fmod(end - start, 360.0);
    if (ccw <= 0) {
        ccw += 360;
    }
    if (!clockwise) {
        return ccw;
    }
    return ccw == 360 ? -360 : ccw - 360;
}

// The pixels a path covers within the bitmap, as a clip region: the path
// is filled into a mask by the same rasteriser that fills shapes, so the
// region takes at most one rectangle for every two pixels of the mask. (The
// toolkit's own polygon-to-region conversion keeps a span for every edge on
// every row, however narrow: a path of a few thousand edges took gigabytes.)
QRegion RegionOf(const QPainterPath& pixels, QSize bitmap) {
    const QRect canvas(QPoint(0, 0), bitmap);
    const QPainterPath shape = FitPath(pixels, QRectF(canvas).adjusted(-1, -1, 1, 1), false);
    const QRect area = shape.controlPointRect().toAlignedRect() & canvas;
    if (area.isEmpty()) {
        return {};
    }
    QBitmap mask(area.size());
    mask.clear();
    {
        QPainter painter(&mask);
        painter.translate(-area.topLeft());
        painter.fillPath(shape, Qt::color1);
    }
    return QRegion(mask).translated(area.topLeft());
}

} // namespace

GdiCanvas::GdiCanvas(QPainter& painter, QSize imageSize, const QTransform& deviceToImage,
                     QSizeF pixelsPerMm, DrawingBudget& budget)
    : painter_(painter)
    , size_(imageSize)
    , deviceToImage_(deviceToImage)
    , pixelsPerMm_(pixelsPerMm)
    , budget_(budget) {
    // Room round the bitmap for wide pens and for shapes that start outside.
    const double margin = std::max(size_.width(), size_.height()) + 64.0;
    safeBox_ = QRectF(-margin, -margin, size_.width() + 2 * margin, size_.height() + 2 * margin);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void GdiCanvas::Save() {
    if (saved_.size() >= MaxSaveDepth) {
        throw InvalidMetafile();
    }
    saved_.push_back(dc_);
}

void GdiCanvas::Restore(int which) {
    // Negative: that many levels back; positive: the level SaveDC numbered
    // so (from 1). A level that does not exist is ignored, as the device
    // interface fails the call.
    const auto depth = static_cast<std::int64_t>(saved_.size());
    const std::int64_t keep = which < 0 ? depth + which : std::int64_t{which} - 1;
    if (which == 0 || keep < 0 || keep >= depth) {
        return;
    }
    dc_ = saved_[static_cast<std::size_t>(keep)];
    saved_.resize(static_cast<std::size_t>(keep));
    ApplyClip();
}

void GdiCanvas::SetWorldTransform(const QTransform& t) {
    if (FiniteTransform(t)) {
        dc_.World = t;
    }
}

void GdiCanvas::ModifyWorldTransform(const QTransform& t, std::uint32_t mode) {
    QTransform result = dc_.World;
    switch (mode) {
    case 1:
        result = QTransform();
        break;
    case 2:
        result = t * dc_.World;
        break;
    case 3:
        result = dc_.World * t;
        break;
    case 4:
        result = t;
        break;
    default:
        return;
    }
    SetWorldTransform(result);
}

QTransform GdiCanvas::PageTransform() const {
    double sx = 1;
    double sy = 1;
    const auto fixed = [&](double mmPerUnit) {
        sx = mmPerUnit * pixelsPerMm_.width();
        sy = -mmPerUnit * pixelsPerMm_.height(); // these modes count y upwards
    };
    switch (dc_.MapMode) {
    case MmLoMetric:
        fixed(0.1);
        break;
    case MmHiMetric:
        fixed(0.01);
        break;
    case MmLoEnglish:
        fixed(0.254);
        break;
    case MmHiEnglish:
        fixed(0.0254);
        break;
    case MmTwips:
        fixed(25.4 / 1440);
        break;
    case MmIsotropic:
    case MmAnisotropic:
        if (dc_.WindowExt.width() != 0 && dc_.WindowExt.height() != 0) {
            sx = dc_.ViewportExt.width() / dc_.WindowExt.width();
            sy = dc_.ViewportExt.height() / dc_.WindowExt.height();
        }
        if (dc_.MapMode == MmIsotropic) {
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    default:
        break;
    }
    return {sx,
            0,
            0,
            sy,
            dc_.ViewportOrg.x() - dc_.WindowOrg.x() * sx,
            dc_.ViewportOrg.y() - dc_.WindowOrg.y() * sy};
}

QTransform GdiCanvas::LogicalToImage() const {
    return dc_.World * PageTransform() * deviceToImage_;
}

QRectF GdiCanvas::BoxInPixels(const QRectF& box, bool* axisAligned) const {
    const QTransform t = LogicalToImage();
    *axisAligned = t.type() <= QTransform::TxScale;
    if (!*axisAligned) {
        return {};
    }
    QRectF r = QRectF(t.map(box.topLeft()), t.map(box.bottomRight())).normalized();
    // The device interface leaves out the right and bottom edges of a
    // shape drawn from its bounding box.
    r.setWidth(std::max(0.0, r.width() - 1));
    r.setHeight(std::max(0.0, r.height() - 1));
    return r;
}

QPen GdiCanvas::MakePen() const {
    const Pen& pen = dc_.CurrentPen;
    const std::uint32_t style = pen.Style & PsStyleMask;
    if (style == PsNull) {
        return {Qt::NoPen};
    }
    QColor color = ColorOf(pen.Color);
    if (dc_.Rop2 == R2Black) {
        color = Qt::black;
    } else if (dc_.Rop2 == R2White) {
        color = Qt::white;
    }
    double width = 0;
    if (!pen.Cosmetic && pen.Width > 0) {
        width = pen.Width * ScaleAlong(LogicalToImage(), QPointF(1, 0));
        width = std::min(width, safeBox_.width() / 2);
        if (width < 1.5) {
            width = 0;
        }
    }
    QPen q(color, width);
    const bool thin = width == 0;
    if (thin) {
        // The last pixel of a one-pixel line stays undrawn, as in the
        // device interface.
        q.setCapStyle(Qt::FlatCap);
    } else {
        switch (pen.Style & PsEndCapMask) {
        case PsEndCapSquare:
            q.setCapStyle(Qt::SquareCap);
            break;
        case PsEndCapFlat:
            q.setCapStyle(Qt::FlatCap);
            break;
        default:
            q.setCapStyle(Qt::RoundCap);
            break;
        }
    }
    switch (pen.Style & PsJoinMask) {
    case PsJoinBevel:
        q.setJoinStyle(Qt::BevelJoin);
        break;
    case PsJoinMiter:
        q.setJoinStyle(Qt::MiterJoin);
        q.setMiterLimit(std::clamp(dc_.MiterLimit, 1.0, 100.0));
        break;
    default:
        q.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
        break;
    }
    // Dash patterns in pen widths: a one-pixel pen dashes as the device
    // does on screen, a wide geometric one in proportion to its width. A
    // classic pen (not made geometric through the extended pen record) that
    // comes out wider than one pixel draws solid, whatever its style says.
    const bool classicWide = !thin && (pen.Style & PsGeometric) == 0;
    QList<qreal> dashes;
    switch (classicWide ? PsSolid : style) {
    case PsDash:
        dashes = thin ? QList<qreal>{18, 6} : QList<qreal>{3, 1};
        break;
    case PsDot:
        dashes = thin ? QList<qreal>{3, 3} : QList<qreal>{1, 1};
        break;
    case PsDashDot:
        dashes = thin ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{3, 1, 1, 1};
        break;
    case PsDashDotDot:
        dashes = thin ? QList<qreal>{9, 3, 3, 3, 3, 3} : QList<qreal>{3, 1, 1, 1, 1, 1};
        break;
    case PsAlternate:
        dashes = {1, 1};
        break;
    case PsUserStyle: {
        const double unit = thin ? 1.0 : width;
        const double scale = ScaleAlong(LogicalToImage(), QPointF(1, 0));
        for (const double d : pen.Dashes) {
            dashes.push_back(std::max(d * scale / unit, 0.1));
        }
        if (dashes.size() % 2 == 1) {
            dashes.append(dashes);
        }
        break;
    }
    default:
        break;
    }
    if (!dashes.isEmpty()) {
        q.setDashPattern(dashes);
    }
    return q;
}

std::optional<QBrush> GdiCanvas::MakeBrush(const Brush& brush) const {
    QColor color = ColorOf(brush.Color);
    if (dc_.Rop2 == R2Black) {
        color = Qt::black;
    } else if (dc_.Rop2 == R2White) {
        color = Qt::white;
    }
    switch (brush.Style) {
    case BsNull:
        return std::nullopt;
    case BsHatched: {
        static constexpr std::array<Qt::BrushStyle, 6> hatches{
            Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(color,
                      brush.Hatch < hatches.size() ? hatches[brush.Hatch] : Qt::SolidPattern);
    }
    case BsPattern:
    case BsDibPattern:
    case BsDibPatternPt:
        if (!brush.Pattern.isNull()) {
            return QBrush(brush.Pattern);
        }
        return QBrush(color);
    default:
        return QBrush(color);
    }
}

void GdiCanvas::SetRop() {
    SetMode(PenMode(dc_.Rop2));
}

void GdiCanvas::SetMode(QPainter::CompositionMode mode) {
    rasterOps_ = rasterOps_ || mode != QPainter::CompositionMode_SourceOver;
    painter_.setCompositionMode(mode);
}

void GdiCanvas::Draw(const QPainterPath& pixels, bool fill, bool stroke) {
    budget_.Check();
    if (dc_.Rop2 == R2Nop) {
        return;
    }
    QPainterPath shape = pixels;
    shape.setFillRule(dc_.FillMode == Winding ? Qt::WindingFill : Qt::OddEvenFill);
    if (measuring_) {
        const QPen pen = MakePen();
        const double half = pen.style() == Qt::NoPen ? 0 : std::max(pen.widthF(), 1.0) / 2;
        Measure(
            FitPath(shape, safeBox_, false).controlPointRect().adjusted(-half, -half, half, half));
        return;
    }
    SetRop();
    painter_.setBackgroundMode(dc_.BackgroundMode == Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(ColorOf(dc_.BackgroundColor));
    if (fill) {
        if (const auto brush = MakeBrush(dc_.CurrentBrush)) {
            painter_.fillPath(FitPath(shape, safeBox_, false), *brush);
        }
    }
    if (stroke) {
        QPen pen = MakePen();
        if (pen.style() != Qt::NoPen) {
            const QPainterPath outline = FitPath(shape, safeBox_, true);
            if (pen.style() != Qt::SolidLine) {
                // The pattern is in pen widths; count its dashes along the outline.
                const QList<qreal> pattern = pen.dashPattern();
                double period = 0;
                for (const qreal d : pattern) {
                    period += d;
                }
                const double repeats = outline.length() / std::max(pen.widthF(), 1.0) / period;
                if (!(repeats * static_cast<double>(pattern.size()) <= MaxDashes)) {
                    pen.setStyle(Qt::SolidLine);
                }
            }
            StrokeInPieces(outline, pen);
        }
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    budget_.CheckNow();
}

void GdiCanvas::StrokeInPieces(const QPainterPath& outline, const QPen& pen) {
    if (outline.elementCount() <= StrokePieceElements) {
        painter_.strokePath(outline, pen);
        return;
    }
    // A wide pen's joins cost the stroker dearly on a long outline: it is
    // stroked a piece at a time, the budget checked between pieces. Only
    // the joins where pieces meet change, to a cap each.
    QPainterPath piece;
    const auto flush = [&] {
        painter_.strokePath(piece, pen);
        budget_.CheckNow();
        const QPointF end = piece.currentPosition();
        piece = QPainterPath(end);
    };
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        if (e.isMoveTo()) {
            piece.moveTo(e);
        } else if (e.isLineTo()) {
            piece.lineTo(e);
        } else if (e.isCurveTo() && i + 2 < outline.elementCount()) {
            piece.cubicTo(e, outline.elementAt(i + 1), outline.elementAt(i + 2));
            i += 2;
        }
        if (piece.elementCount() >= StrokePieceElements) {
            flush();
        }
    }
    painter_.strokePath(piece, pen);
}

void GdiCanvas::Measure(const QRectF& pixels) {
    const QRectF shown = pixels.intersected(safeBox_);
    if (!shown.isEmpty()) {
        measured_ = measured_.isEmpty() ? shown : measured_.united(shown);
    }
}

void GdiCanvas::Figure(const QPainterPath& pixels, bool closed) {
    if (inPath_) {
        path_.addPath(pixels);
        figureOpen_ = false;
        CheckPathSize();
        return;
    }
    Draw(pixels, closed, true);
}

void GdiCanvas::MoveTo(QPointF p) {
    dc_.Position = p;
    if (inPath_) {
        path_.moveTo(LogicalToImage().map(p));
        figureOpen_ = true;
    }
}

void GdiCanvas::ContinueFigure() {
    if (!figureOpen_) {
        path_.moveTo(LogicalToImage().map(dc_.Position));
        figureOpen_ = true;
    }
}

void GdiCanvas::LineTo(QPointF p) {
    PolylineTo(QPolygonF{p});
}

void GdiCanvas::PolylineTo(const QPolygonF& points) {
    if (points.isEmpty()) {
        return;
    }
    const QTransform t = LogicalToImage();
    if (inPath_) {
        ContinueFigure();
        for (const QPointF& p : points) {
            path_.lineTo(t.map(p));
        }
    } else {
        QPainterPath line(t.map(dc_.Position));
        for (const QPointF& p : points) {
            line.lineTo(t.map(p));
        }
        Draw(line, false, true);
    }
    dc_.Position = points.last();
}

void GdiCanvas::Polyline(const QPolygonF& points) {
    if (points.size() < 2) {
        return;
    }
    Polylines({points});
}

void GdiCanvas::Polylines(const std::vector<QPolygonF>& polylines) {
    const QTransform t = LogicalToImage();
    QPainterPath lines;
    for (const QPolygonF& points : polylines) {
        if (points.isEmpty()) {
            continue;
        }
        lines.moveTo(t.map(points.first()));
        for (qsizetype i = 1; i < points.size(); ++i) {
            lines.lineTo(t.map(points[i]));
        }
    }
    if (inPath_) {
        path_.addPath(lines);
        figureOpen_ = false;
        return;
    }
    Draw(lines, false, true);
}

void GdiCanvas::PolyBezier(const QPolygonF& points) {
    if (points.size() < 4) {
        return;
    }
    const QTransform t = LogicalToImage();
    QPainterPath curve(t.map(points.first()));
    for (qsizetype i = 1; i + 2 < points.size(); i += 3) {
        curve.cubicTo(t.map(points[i]), t.map(points[i + 1]), t.map(points[i + 2]));
    }
    if (inPath_) {
        path_.addPath(curve);
        figureOpen_ = false;
        return;
    }
    Draw(curve, false, true);
}

void GdiCanvas::PolyBezierTo(const QPolygonF& points) {
    if (points.size() < 3) {
        return;
    }
    const QTransform t = LogicalToImage();
    QPainterPath drawn(t.map(dc_.Position));
    QPainterPath& curve = inPath_ ? path_ : drawn;
    if (inPath_) {
        ContinueFigure();
    }
    for (qsizetype i = 0; i + 2 < points.size(); i += 3) {
        curve.cubicTo(t.map(points[i]), t.map(points[i + 1]), t.map(points[i + 2]));
        dc_.Position = points[i + 2];
    }
    if (!inPath_) {
        Draw(drawn, false, true);
    }
}

void GdiCanvas::Polygons(const std::vector<QPolygonF>& polygons) {
    const QTransform t = LogicalToImage();
    QPainterPath shape;
    for (const QPolygonF& points : polygons) {
        if (points.size() < 2) {
            continue;
        }
        shape.addPolygon(t.map(points));
        shape.closeSubpath();
    }
    Figure(shape, true);
}

void GdiCanvas::Rectangle(const QRectF& box) {
    bool aligned = false;
    const QRectF r = BoxInPixels(box, &aligned);
    QPainterPath shape;
    if (aligned) {
        shape.addRect(r);
    } else {
        shape.addPolygon(LogicalToImage().map(QPolygonF(box.normalized())));
        shape.closeSubpath();
    }
    Figure(shape, true);
}

void GdiCanvas::RoundRect(const QRectF& box, QSizeF corner) {
    bool aligned = false;
    const QRectF r = BoxInPixels(box, &aligned);
    QPainterPath shape;
    if (aligned) {
        const QTransform t = LogicalToImage();
        const double rx = std::abs(corner.width()) * ScaleAlong(t, QPointF(1, 0)) / 2;
        const double ry = std::abs(corner.height()) * ScaleAlong(t, QPointF(0, 1)) / 2;
        shape.addRoundedRect(r, std::min(rx, r.width() / 2), std::min(ry, r.height() / 2));
    } else {
        QPainterPath logical;
        logical.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                               std::abs(corner.height()) / 2);
        shape = LogicalToImage().map(logical);
    }
    Figure(shape, true);
}

void GdiCanvas::Ellipse(const QRectF& box) {
    bool aligned = false;
    const QRectF r = BoxInPixels(box, &aligned);
    QPainterPath shape;
    if (aligned) {
        shape.addEllipse(r);
    } else {
        QPainterPath logical;
        logical.addEllipse(box.normalized());
        shape = LogicalToImage().map(logical);
    }
    Figure(shape, true);
}

void GdiCanvas::Arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    const QTransform t = LogicalToImage();
    bool aligned = false;
    QRectF r = BoxInPixels(box, &aligned);
    QPointF from = t.map(start);
    QPointF to = t.map(end);
    QTransform back; // from where the arc is built to pixels
    if (!aligned) {
        // Built in logical units, then mapped as a whole.
        r = box.normalized();
        from = start;
        to = end;
        back = t;
    }
    if (r.width() <= 0 && r.height() <= 0) {
        return;
    }
    const double a0 = ArcAngle(r, from);
    const double sweep = Sweep(a0, ArcAngle(r, to), dc_.Clockwise);
    QPainterPath shape;
    switch (kind) {
    case ArcKind::Arc:
        shape.arcMoveTo(r, a0);
        break;
    case ArcKind::ArcTo:
        shape.moveTo(back.inverted().map(t.map(dc_.Position)));
        shape.arcTo(r, a0, 0);
        break;
    case ArcKind::Chord:
        shape.arcMoveTo(r, a0);
        break;
    case ArcKind::Pie:
        shape.moveTo(r.center());
        break;
    }
    shape.arcTo(r, a0, sweep);
    const bool closed = kind == ArcKind::Chord || kind == ArcKind::Pie;
    if (closed) {
        shape.closeSubpath();
    }
    if (kind == ArcKind::ArcTo) {
        dc_.Position = t.inverted().map(back.map(shape.currentPosition()));
    }
    const QPainterPath pixels = back.map(shape);
    if (inPath_) {
        if (kind == ArcKind::ArcTo) {
            ContinueFigure();
            path_.connectPath(pixels);
        } else {
            path_.addPath(pixels);
            figureOpen_ = false;
        }
        return;
    }
    Draw(pixels, closed, true);
}

void GdiCanvas::AngleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees) {
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees) || radius < 0) {
        return;
    }
    const QRectF r(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath shape(dc_.Position);
    shape.arcTo(r, std::fmod(startDegrees, 360.0), std::clamp(sweepDegrees, -3600.0, 3600.0));
    dc_.Position = shape.currentPosition();
    const QPainterPath pixels = LogicalToImage().map(shape);
    if (inPath_) {
        ContinueFigure();
        path_.connectPath(pixels);
        return;
    }
    Draw(pixels, false, true);
}

void GdiCanvas::SetPixel(QPointF p, ColorRef color) {
    const QPointF at = LogicalToImage().map(p);
    if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
        return;
    }
    const QRectF pixel(std::floor(at.x()), std::floor(at.y()), 1, 1);
    if (measuring_) {
        Measure(pixel);
        return;
    }
    painter_.fillRect(pixel, ColorOf(color));
    budget_.Check();
}

QFont GdiCanvas::MakeFont(double* pixelHeight, double* stretch) const {
    const Font& f = dc_.CurrentFont;
    const QTransform t = LogicalToImage();
    const double scaleY = ScaleAlong(t, QPointF(0, 1));
    // A height of 0 asks for the default size; 12 pixels is what the
    // device interface's default face measures on a 96 dpi screen.
    double height = f.Height == 0 ? 12.0 : std::abs(static_cast<double>(f.Height)) * scaleY;
    height = std::clamp(height, 1.0, MaxFontPixels);
    QFont font(f.Face.isEmpty() ? QStringLiteral("Arial") : f.Face);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
    if (f.Height > 0) {
        // A positive height is the cell's (ascent plus descent), not the
        // character's.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0) {
            height = std::clamp(height * height / cell, 1.0, MaxFontPixels);
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
        }
    }
    font.setWeight(static_cast<QFont::Weight>(f.Weight <= 0 ? 400 : std::clamp(f.Weight, 1, 1000)));
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    *pixelHeight = height;
    *stretch = 1;
    if (f.Width != 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        const double wanted = std::abs(static_cast<double>(f.Width)) * ScaleAlong(t, QPointF(1, 0));
        if (natural > 0) {
            *stretch = std::clamp(wanted / natural, 0.05, 20.0);
        }
    }
    return font;
}

void GdiCanvas::Text(const TextRun& run) {
    if (inPath_) {
        return;
    }
    const QTransform t = LogicalToImage();
    if (run.Rect && (run.Options & EtoOpaque) != 0) {
        QPainterPath box;
        box.addPolygon(t.map(QPolygonF(run.Rect->normalized())));
        box.closeSubpath();
        if (measuring_) {
            Measure(FitPath(box, safeBox_, false).controlPointRect());
        } else {
            painter_.fillPath(FitPath(box, safeBox_, false), ColorOf(dc_.BackgroundColor));
        }
    }
    if (run.Text.isEmpty() || (run.Options & EtoGlyphIndex) != 0) {
        return;
    }
    painter_.save();
    if (run.Rect && (run.Options & EtoClipped) != 0) {
        QPainterPath box;
        box.addPolygon(t.map(QPolygonF(run.Rect->normalized())));
        painter_.setClipPath(FitPath(box, safeBox_, false), Qt::IntersectClip);
    }
    double pixelHeight = 0;
    double stretch = 1;
    const QFont font = MakeFont(&pixelHeight, &stretch);
    const QFontMetricsF metrics(font);
    const double scaleX = ScaleAlong(t, QPointF(1, 0));

    // Where each character starts along the baseline, in pixels.
    std::vector<double> starts;
    double total = 0;
    if (!run.Advances.empty()) {
        starts.reserve(static_cast<std::size_t>(run.Text.size()));
        for (qsizetype i = 0; i < run.Text.size(); ++i) {
            starts.push_back(total);
            const auto k = static_cast<std::size_t>(i);
            total += (k < run.Advances.size() ? run.Advances[k] : 0) * scaleX;
        }
    } else {
        total = metrics.horizontalAdvance(run.Text) * stretch;
    }

    const bool updatePosition = (dc_.TextAlign & TaUpdateCp) != 0;
    const QPointF origin = t.map(updatePosition ? dc_.Position : run.Reference);
    // A line that cannot reach the bitmap is not laid out at all: the
    // toolkit's text layout counts in fixed point, far inside a double.
    const double reach = std::abs(total) + 2 * pixelHeight;
    if (!std::isfinite(reach) || reach > MaxTextReach ||
        !safeBox_.adjusted(-reach, -reach, reach, reach).contains(origin)) {
        painter_.restore();
        return;
    }
    double x0 = 0;
    switch (dc_.TextAlign & TaHorizontalMask) {
    case TaCenter:
        x0 = -total / 2;
        break;
    case TaRight:
        x0 = -total;
        break;
    default:
        break;
    }
    double y0 = metrics.ascent();
    switch (dc_.TextAlign & TaVerticalMask) {
    case TaBaseline:
        y0 = 0;
        break;
    case TaBottom:
        y0 = -metrics.descent();
        break;
    default:
        break;
    }
    QTransform placement;
    placement.translate(origin.x(), origin.y());
    // In double before the sign flips: a stored INT_MIN has no negative int.
    placement.rotate(-(double(dc_.CurrentFont.Escapement) / 10.0));
    if (measuring_) {
        painter_.restore();
        Measure(placement.mapRect(QRectF(x0, y0 - metrics.ascent(), total, metrics.height())));
        return;
    }

    if (dc_.BackgroundMode == Opaque && (run.Options & EtoOpaque) == 0) {
        painter_.setTransform(placement);
        painter_.fillRect(QRectF(x0, y0 - metrics.ascent(), total, metrics.height()),
                          ColorOf(dc_.BackgroundColor));
    }
    painter_.setFont(font);
    painter_.setPen(ColorOf(dc_.TextColor));
    painter_.setBrush(Qt::NoBrush);
    const QRectF visible =
        QRectF(QPointF(0, 0), QSizeF(size_))
            .adjusted(-2 * pixelHeight, -2 * pixelHeight, 2 * pixelHeight, 2 * pixelHeight);
    // Large glyphs are filled as outlines: the toolkit's glyph cache would
    // keep a texture of every one of them, and a few huge ones take
    // gigabytes.
    const bool outlines = pixelHeight * std::max(stretch, 1.0) > MaxCachedGlyphPixels;
    const QColor textColor = ColorOf(dc_.TextColor);
    const auto draw = [&](const QTransform& where, QPointF at, const QString& text) {
        painter_.setTransform(where);
        if (outlines) {
            QPainterPath glyphs;
            glyphs.addText(at, font, text);
            painter_.fillPath(glyphs, textColor);
        } else {
            painter_.drawText(at, text);
        }
    };
    if (starts.empty()) {
        draw(QTransform::fromScale(stretch, 1) * placement, QPointF(x0 / stretch, y0), run.Text);
    } else {
        for (qsizetype i = 0; i < run.Text.size(); ++i) {
            // A surrogate pair is one character with one advance per half.
            const qsizetype units =
                run.Text[i].isHighSurrogate() && i + 1 < run.Text.size() ? 2 : 1;
            const QTransform glyph =
                QTransform::fromScale(stretch, 1) *
                QTransform::fromTranslate(x0 + starts[static_cast<std::size_t>(i)], y0) * placement;
            if (visible.contains(glyph.map(QPointF(0, 0)))) {
                draw(glyph, QPointF(0, 0), run.Text.mid(i, units));
                budget_.Check();
            }
            i += units - 1;
        }
    }
    painter_.restore();
    if (updatePosition) {
        const QPointF end = placement.map(QPointF(total, 0));
        dc_.Position = t.inverted().map(end);
    }
    budget_.CheckNow();
}

void GdiCanvas::Bitmap(const QRectF& dest, const QImage& image, const QRectF& source,
                       std::uint32_t rop) {
    if (!UsesSource(rop)) {
        PatternBlit(dest, rop);
        return;
    }
    if (inPath_ || image.isNull() || source.width() == 0 || source.height() == 0) {
        return;
    }
    // The source cut to the image, the destination with it.
    const QRectF src = source.normalized().intersected(QRectF(image.rect()));
    if (src.isEmpty()) {
        return;
    }
    const double kx = dest.width() / source.width();
    const double ky = dest.height() / source.height();
    const QTransform sourceToLogical(kx, 0, 0, ky, dest.x() - source.x() * kx,
                                     dest.y() - source.y() * ky);
    const QTransform t = sourceToLogical * LogicalToImage();
    if (!FiniteTransform(t)) {
        return;
    }
    if (measuring_) {
        Measure(t.mapRect(src));
        return;
    }
    SetMode(SourceMode(rop));
    if (t.type() <= QTransform::TxScale) {
        // Cut to the bitmap here, so the painter never meets the huge
        // rectangle a stretched bitmap can have.
        const bool mirrorX = t.m11() < 0;
        const bool mirrorY = t.m22() < 0;
        const QRectF target = t.mapRect(src);
        const QRectF shown = target.intersected(QRectF(QPointF(0, 0), QSizeF(size_)));
        if (!shown.isEmpty()) {
            const QTransform back = t.inverted();
            const QRectF part = back.mapRect(shown);
            if (mirrorX || mirrorY) {
                const QRect whole = part.toAlignedRect().intersected(image.rect());
                const QImage piece = image.copy(whole).mirrored(mirrorX, mirrorY);
                const QRectF inPiece(
                    mirrorX ? whole.right() + 1 - part.right() : part.x() - whole.x(),
                    mirrorY ? whole.bottom() + 1 - part.bottom() : part.y() - whole.y(),
                    part.width(), part.height());
                painter_.drawImage(shown, piece, inPiece);
            } else {
                painter_.drawImage(shown, image, part);
            }
        }
    } else if (safeBox_.contains(t.mapRect(src))) {
        painter_.setTransform(t);
        painter_.drawImage(src, image, src);
        painter_.resetTransform();
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    budget_.CheckNow();
}

void GdiCanvas::PatternBlit(const QRectF& dest, std::uint32_t rop) {
    if (inPath_) {
        return;
    }
    QPainterPath box;
    box.addPolygon(LogicalToImage().map(QPolygonF(dest.normalized())));
    box.closeSubpath();
    const QPainterPath area = FitPath(box, safeBox_, false);
    if (measuring_) {
        Measure(area.controlPointRect());
        return;
    }
    std::optional<QBrush> brush = MakeBrush(dc_.CurrentBrush);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch ((rop >> 16) & 0xFF) {
    case 0x00:
        brush = QBrush(Qt::black);
        break;
    case 0xFF:
        brush = QBrush(Qt::white);
        break;
    case 0x55:
        brush = QBrush(Qt::white);
        mode = QPainter::RasterOp_NotDestination;
        break;
    case 0x5A:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case 0x0F:
        mode = QPainter::RasterOp_NotSource;
        break;
    case 0xAA:
        return;
    default:
        break;
    }
    if (brush) {
        SetMode(mode);
        painter_.fillPath(area, *brush);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    budget_.CheckNow();
}

void GdiCanvas::BeginPath() {
    inPath_ = true;
    path_ = QPainterPath();
    figureOpen_ = false;
}

void GdiCanvas::EndPath() {
    inPath_ = false;
    CheckPathSize();
}

void GdiCanvas::AbortPath() {
    inPath_ = false;
    path_ = QPainterPath();
}

void GdiCanvas::CloseFigure() {
    if (inPath_) {
        path_.closeSubpath();
        figureOpen_ = false;
    }
}

void GdiCanvas::FillPath() {
    if (!inPath_) {
        Draw(path_, true, false);
        path_ = QPainterPath();
    }
}

void GdiCanvas::StrokePath() {
    if (!inPath_) {
        Draw(path_, false, true);
        path_ = QPainterPath();
    }
}

void GdiCanvas::StrokeAndFillPath() {
    if (!inPath_) {
        Draw(path_, true, true);
        path_ = QPainterPath();
    }
}

void GdiCanvas::FlattenPath() {
    if (inPath_) {
        return;
    }
    QPainterPath flat;
    for (const QPolygonF& figure : Figures(FitPath(path_, safeBox_, false))) {
        flat.addPolygon(figure);
    }
    path_ = flat;
    CheckPathSize();
}

void GdiCanvas::WidenPath() {
    if (inPath_) {
        return;
    }
    const QPen pen = MakePen();
    QPainterPathStroker stroker(pen);
    stroker.setWidth(std::max(pen.widthF(), 1.0));
    path_ = stroker.createStroke(FitPath(path_, safeBox_, true));
    CheckPathSize();
}

void GdiCanvas::CheckPathSize() {
    if (path_.elementCount() > MaxPathElements) {
        throw TooComplexMetafile();
    }
    budget_.CheckNow();
}

void GdiCanvas::SelectClipPath(std::uint32_t mode) {
    if (inPath_) {
        return;
    }
    QPainterPath shape = path_;
    shape.setFillRule(dc_.FillMode == Winding ? Qt::WindingFill : Qt::OddEvenFill);
    Combine(RegionOf(shape, size_), mode);
    path_ = QPainterPath();
}

void GdiCanvas::IntersectClipRect(const QRectF& box) {
    QPainterPath shape;
    shape.addPolygon(LogicalToImage().map(QPolygonF(box.normalized())));
    shape.closeSubpath();
    Combine(RegionOf(shape, size_), RgnAnd);
}

void GdiCanvas::ExcludeClipRect(const QRectF& box) {
    QPainterPath shape;
    shape.addPolygon(LogicalToImage().map(QPolygonF(box.normalized())));
    shape.closeSubpath();
    Combine(RegionOf(shape, size_), RgnDiff);
}

void GdiCanvas::OffsetClip(QPointF by) {
    if (!dc_.Clip) {
        return;
    }
    const QTransform t = LogicalToImage();
    const QPointF d = t.map(by) - t.map(QPointF(0, 0));
    if (std::abs(d.x()) < safeBox_.width() && std::abs(d.y()) < safeBox_.height()) {
        dc_.Clip->translate(static_cast<int>(std::lround(d.x())),
                            static_cast<int>(std::lround(d.y())));
        *dc_.Clip &= QRegion(0, 0, size_.width(), size_.height());
        ApplyClip();
    }
}

void GdiCanvas::SelectClipRegion(const std::vector<QRectF>& deviceRects, std::uint32_t mode) {
    if (deviceRects.empty() && mode == RgnCopy) {
        ResetClip();
        return;
    }
    Combine(DeviceRegion(deviceRects), mode);
}

QRegion GdiCanvas::DeviceRegion(const std::vector<QRectF>& deviceRects) const {
    const QRectF bounds(QPointF(0, 0), QSizeF(size_));
    QList<QRect> rects;
    for (const QRectF& r : deviceRects) {
        const QRectF shown = deviceToImage_.mapRect(r.normalized()).intersected(bounds);
        if (!shown.isEmpty()) {
            rects.append(shown.toRect());
        }
    }
    QRegion region;
    for (const QRect& r : rects) {
        region += r;
        budget_.Check();
    }
    return region;
}

void GdiCanvas::FillRegion(const std::vector<QRectF>& deviceRects, const Brush& brush) {
    const auto qbrush = MakeBrush(brush);
    if (!qbrush || inPath_) {
        return;
    }
    const QRegion region = DeviceRegion(deviceRects);
    if (measuring_) {
        Measure(region.boundingRect());
        return;
    }
    for (const QRect& r : region) {
        painter_.fillRect(r, *qbrush);
    }
    budget_.CheckNow();
}

void GdiCanvas::Combine(const QRegion& region, std::uint32_t mode) {
    const QRegion whole(0, 0, size_.width(), size_.height());
    const QRegion base = dc_.Clip.value_or(whole);
    QRegion result;
    switch (mode) {
    case RgnAnd:
        result = base & region;
        break;
    case RgnOr:
        result = base | region;
        break;
    case RgnXor:
        result = base ^ region;
        break;
    case RgnDiff:
        result = base - region;
        break;
    case RgnCopy:
        result = region;
        break;
    default:
        return;
    }
    dc_.Clip = result & whole;
    ApplyClip();
    budget_.CheckNow();
}

void GdiCanvas::ResetClip() {
    dc_.Clip.reset();
    ApplyClip();
}

void GdiCanvas::ApplyClip() {
    if (dc_.Clip) {
        painter_.setClipRegion(*dc_.Clip);
    } else {
        painter_.setClipping(false);
    }
}

} // namespace gdi
