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
    const QPen pen = CurrentPen();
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
    const auto qbrush = MakeBrush(brush, dc_.Rop2);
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
