/*
 * Collects a path in path_, in image pixels, between BeginPath and EndPath, and then fills,
 * strokes, flattens or widens it or makes it a clip. Those operations do nothing while the path is
 * still being recorded; drawing it or clipping with it empties it, while flattening and widening
 * replace it. The clip lives in dc_.Clip, where no value means unclipped, and ApplyClip passes
 * each change on to the painter. Shapes become regions through RegionOf or DeviceRegion, and
 * Combine merges them with the clip in force.
 */
#include "GdiCanvas.h"
#include "GdiObjects.h"
#include "MetafileError.h"
#include "PathBounds.h"

#include <QBitmap>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

// Paths, and the clip regions that paths, rectangles and region records make.

namespace gdi {

namespace {

// The most elements a path may hold: widening a path again and again
// doubles it each time.
constexpr int MaxPathElements = 1 << 20;

// The pixels a path covers within the bitmap, as a clip region: the path
// is filled into a mask by the same rasteriser that fills shapes, so the
// region takes at most one rectangle for every two pixels of the mask. (The
// toolkit's own polygon-to-region conversion keeps a span for every edge on
// every row, however narrow: a path of a few thousand edges took gigabytes.)
// Filling the mask and reading it back each cost its pixels.
QRegion RegionOf(const QPainterPath& pixels, QSize bitmap, DrawingBudget& budget) {
    budget.Points(pixels.elementCount());
    const QRect canvas(QPoint(0, 0), bitmap);
    const QPainterPath shape = FitPath(pixels, QRectF(canvas).adjusted(-1, -1, 1, 1), false);
    budget.Points(shape.elementCount());
    const QRect area = shape.controlPointRect().toAlignedRect() & canvas;
    if (area.isEmpty()) {
        return {};
    }
    budget.Pixels(2.0 * area.width() * area.height());
    QBitmap mask(area.size());
    // A new QBitmap has undefined contents; without clearing, stray bits would become part of the
    // region.
    mask.clear();
    {
        // The painter has its own block so that it has finished before the mask is read. An area
        // starting at (30, 40) is painted at the mask's origin, and the region is moved back by
        // (30, 40).
        QPainter painter(&mask);
        painter.translate(-area.topLeft());
        painter.fillPath(shape, Qt::color1);
    }
    return QRegion(mask).translated(area.topLeft());
}

} // namespace

void GdiCanvas::BeginPath() {
    inPath_ = true;
    path_ = QPainterPath();
    figureOpen_ = false;
}

void GdiCanvas::EndPath() {
    inPath_ = false;
    // PolylineTo, PolyBezierTo and the arcs add to the path without checking its size, so it is
    // checked here before anything uses it.
    CheckPathSize();
}

void GdiCanvas::AbortPath() {
    inPath_ = false;
    path_ = QPainterPath();
}

void GdiCanvas::CloseFigure() {
    if (inPath_) {
        path_.closeSubpath();
        // The next line then starts a new figure at the current position instead of going on from
        // the closed one.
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
    budget_.Points(path_.elementCount());
    QPainterPath flat;
    for (const QPolygonF& figure : Figures(FitPath(path_, safeBox_, false))) {
        flat.addPolygon(figure);
    }
    path_ = flat;
    CheckPathSize();
    budget_.Points(path_.elementCount());
}

void GdiCanvas::WidenPath() {
    if (inPath_) {
        return;
    }
    const QPen pen = CurrentPen();
    QPainterPathStroker stroker(pen);
    // The path is in image pixels, so this is at least one pixel: a pen of width 0.25 still leaves
    // an outline with an area to fill.
    stroker.setWidth(std::max(pen.widthF(), 1.0));
    budget_.Points(path_.elementCount());
    path_ = stroker.createStroke(FitPath(path_, safeBox_, true));
    CheckPathSize();
    budget_.Points(path_.elementCount());
}

void GdiCanvas::CheckPathSize() {
    if (path_.elementCount() > MaxPathElements) {
        throw TooComplexMetafile();
    }
}

void GdiCanvas::SelectClipPath(std::uint32_t mode) {
    if (inPath_) {
        return;
    }
    QPainterPath shape = path_;
    shape.setFillRule(dc_.FillMode == Winding ? Qt::WindingFill : Qt::OddEvenFill);
    Combine(RegionOf(shape, size_, budget_), mode);
    path_ = QPainterPath();
}

void GdiCanvas::IntersectClipRect(const QRectF& box) {
    QPainterPath shape;
    shape.addPolygon(LogicalToImage().map(QPolygonF(box.normalized())));
    shape.closeSubpath();
    Combine(RegionOf(shape, size_, budget_), RgnAnd);
}

void GdiCanvas::ExcludeClipRect(const QRectF& box) {
    QPainterPath shape;
    shape.addPolygon(LogicalToImage().map(QPolygonF(box.normalized())));
    shape.closeSubpath();
    Combine(RegionOf(shape, size_, budget_), RgnDiff);
}

void GdiCanvas::OffsetClip(QPointF by) {
    if (!dc_.Clip) {
        return;
    }
    const QTransform t = LogicalToImage();
    // Subtracting the mapped origin leaves the shift without the translation: at scale 2 with the
    // origin at (50, 50), a move by (3, 4) gives (56, 58) - (50, 50) = (6, 8).
    const QPointF d = t.map(by) - t.map(QPointF(0, 0));
    if (std::abs(d.x()) < safeBox_.width() && std::abs(d.y()) < safeBox_.height()) {
        ChargeRegion(*dc_.Clip);
        // What moves off the bitmap is cut away and does not come back with a later shift the
        // other way.
        dc_.Clip->translate(static_cast<int>(std::lround(d.x())),
                            static_cast<int>(std::lround(d.y())));
        *dc_.Clip &= QRegion(0, 0, size_.width(), size_.height());
        ApplyClip();
    }
}

void GdiCanvas::SelectClipRegion(const std::vector<QRectF>& deviceRects, std::uint32_t mode) {
    // Copying an empty list removes the clip. With the other modes an empty list is an empty
    // region, so RgnAnd leaves nothing visible.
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
    // Each rectangle joins the region built so far.
    QRegion region;
    for (const QRect& r : rects) {
        // Joining costs more as the region grows: three rectangles that stay separate are charged
        // 1 + 2 + 3 = 6 points.
        budget_.Points(region.rectCount() + 1);
        region += r;
    }
    return region;
}

void GdiCanvas::FillRegion(const std::vector<QRectF>& deviceRects, const Brush& brush) {
    drew_ = true;
    const auto qbrush = MakeBrush(brush, dc_.Rop2);
    if (!qbrush || inPath_) {
        return;
    }
    const QRegion region = DeviceRegion(deviceRects);
    if (measuring_) {
        Measure(region.boundingRect());
        return;
    }
    ChargeRegion(region);
    // A region's rectangles do not overlap, so pixels that several of the given rectangles share
    // are painted and charged once.
    for (const QRect& r : region) {
        ChargePixels(QRectF(r));
        painter_.fillRect(r, *qbrush);
    }
}

void GdiCanvas::Combine(const QRegion& region, std::uint32_t mode) {
    const QRegion whole(0, 0, size_.width(), size_.height());
    // Without a clip the whole bitmap is the base, so excluding the left 40 columns of a 100 pixel
    // wide bitmap leaves columns 40 to 99.
    const QRegion base = dc_.Clip.value_or(whole);
    ChargeRegion(base);
    ChargeRegion(region);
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
    // An empty result is still stored as a clip and hides all drawing, unlike a clip without a
    // value.
    dc_.Clip = result & whole;
    ApplyClip();
}

void GdiCanvas::ResetClip() {
    dc_.Clip.reset();
    ApplyClip();
}

void GdiCanvas::ApplyClip() {
    if (dc_.Clip) {
        ChargeRegion(*dc_.Clip);
        painter_.setClipRegion(*dc_.Clip);
    } else {
        painter_.setClipping(false);
    }
}

} // namespace gdi
