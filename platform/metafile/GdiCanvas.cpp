#include "GdiCanvas.h"

#include "GdiGeometry.h"
#include "GdiObjects.h"
#include "MetafileError.h"
#include "PathBounds.h"
#include "RasterOps.h"

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

// Deeper SaveDC nesting than any drawing program writes; each level copies
// the whole state.
constexpr std::size_t MaxSaveDepth = 1024;

// Beyond this many dashes in one outline it is drawn solid: dashing costs
// per dash, and a dotted line round a huge figure would take minutes.
constexpr double MaxDashes = 100'000;

// Outlines longer than this many elements are stroked in pieces.
constexpr int StrokePieceElements = 4096;

// A pixel of a one-pixel line counts as this many filled ones: the pixels
// of a 64-byte memory line.
constexpr double ThinLinePixelCost = 16;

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
    case MwtIdentity:
        result = QTransform();
        break;
    case MwtLeftMultiply:
        result = t * dc_.World;
        break;
    case MwtRightMultiply:
        result = dc_.World * t;
        break;
    case MwtSet:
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

std::optional<GdiCanvas::BoxShape> GdiCanvas::BoxInPixels(const QRectF& box) const {
    const QTransform t = LogicalToImage();
    if (t.type() > QTransform::TxScale) {
        return std::nullopt;
    }
    // The corners fall on whole pixels, as the device interface rounds
    // them; the shape then covers the pixels from the left and top edges
    // up to, not including, the right and bottom ones.
    const QRectF r = QRectF(t.map(box.topLeft()), t.map(box.bottomRight())).normalized();
    const auto whole = [](double v) {
        return std::floor(v + 0.5);
    };
    const QPointF topLeft(whole(r.left()), whole(r.top()));
    const QPointF bottomRight(whole(r.right()), whole(r.bottom()));
    const QRectF area(topLeft, bottomRight);
    // The outline runs along the pixels just inside the edges: through
    // their centres for a pen of odd width (the one-pixel pen, curves
    // too), along their outer sides for an even one, so that a pen n
    // pixels wide covers n pixels on every side.
    const double width = CurrentPen().widthF();
    const double odd = std::fmod(std::max(width, 1.0), 2.0) == 1.0 ? 0.5 : 0.0;
    const QRectF outline(topLeft + QPointF(odd, odd),
                         QSizeF(std::max(0.0, area.width() - 1), std::max(0.0, area.height() - 1)));
    return BoxShape{area, outline};
}

QPen GdiCanvas::CurrentPen() const {
    return MakePen(dc_, LogicalToImage(), safeBox_.width() / 2);
}

void GdiCanvas::SetRop() {
    SetMode(PenMode(dc_.Rop2));
}

void GdiCanvas::SetMode(QPainter::CompositionMode mode) {
    rasterOps_ = rasterOps_ || mode != QPainter::CompositionMode_SourceOver;
    painter_.setCompositionMode(mode);
}

void GdiCanvas::ChargePixels(const QRectF& pixels) {
    if (measuring_) {
        return;
    }
    QRectF on = pixels.intersected(QRectF(QPointF(0, 0), QSizeF(size_)));
    if (dc_.Clip) {
        on = on.intersected(QRectF(dc_.Clip->boundingRect()));
    }
    if (!on.isEmpty()) {
        budget_.Pixels(on.width() * on.height());
    }
}

void GdiCanvas::ChargeStroke(const QPainterPath& outline, const QPen& pen) {
    if (measuring_) {
        return;
    }
    const double length = outline.length();
    const auto elements = static_cast<double>(outline.elementCount());
    if (pen.widthF() <= 1) {
        // A thin line is drawn a pixel at a time, however often it crosses
        // itself, and each of its pixels costs a memory line of its own
        // when it runs steep.
        budget_.Pixels((length + elements) * ThinLinePixelCost);
        return;
    }
    // A wide one is filled as an outline: its length times its width, with
    // a square of the width at each join and end, and no more than its box.
    const double width = pen.widthF();
    const QRectF box = outline.controlPointRect()
                           .adjusted(-width, -width, width, width)
                           .intersected(QRectF(QPointF(0, 0), QSizeF(size_)));
    budget_.Pixels(std::min((length + width * elements) * width, box.width() * box.height()) +
                   elements);
}

void GdiCanvas::ChargeFitted(const QPainterPath& shape, const QPainterPath& fitted) {
    // The shape's own points are charged already; cutting it to the safe
    // box may flatten its curves into more.
    budget_.Points(std::max(0, fitted.elementCount() - shape.elementCount()));
}

void GdiCanvas::ChargeRegion(const QRegion& region) {
    budget_.Points(region.rectCount());
}

void GdiCanvas::Draw(const QPainterPath& pixels, bool fill, bool stroke) {
    Draw(pixels, pixels, fill, stroke);
}

void GdiCanvas::Draw(const QPainterPath& area, const QPainterPath& edge, bool fill, bool stroke) {
    drew_ = true;
    budget_.Points(area.elementCount());
    if (&edge != &area) {
        budget_.Points(edge.elementCount());
    }
    if (dc_.Rop2 == R2Nop) {
        return;
    }
    const Qt::FillRule rule = dc_.FillMode == Winding ? Qt::WindingFill : Qt::OddEvenFill;
    QPainterPath inside = area;
    inside.setFillRule(rule);
    QPainterPath shape = edge;
    shape.setFillRule(rule);
    if (measuring_) {
        const QPen pen = CurrentPen();
        const double half = pen.style() == Qt::NoPen ? 0 : std::max(pen.widthF(), 1.0) / 2;
        Measure(FitPath(shape, safeBox_, false)
                    .controlPointRect()
                    .adjusted(-half, -half, half, half)
                    .united(FitPath(inside, safeBox_, false).controlPointRect()));
        return;
    }
    SetRop();
    painter_.setBackgroundMode(dc_.BackgroundMode == Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(ColorOf(dc_.BackgroundColor));
    if (fill) {
        if (const auto brush = MakeBrush(dc_.CurrentBrush, dc_.Rop2)) {
            const QPainterPath fitted = FitPath(inside, safeBox_, false);
            ChargeFitted(inside, fitted);
            ChargePixels(fitted.controlPointRect());
            painter_.fillPath(fitted, *brush);
        }
    }
    if (stroke) {
        QPen pen = CurrentPen();
        if (pen.style() != Qt::NoPen) {
            const QPainterPath outline = FitPath(shape, safeBox_, true);
            ChargeFitted(shape, outline);
            if (pen.style() != Qt::SolidLine) {
                // The pattern is in pen widths; count its dashes along the outline.
                const QList<qreal> pattern = pen.dashPattern();
                double period = 0;
                for (const qreal d : pattern) {
                    period += d;
                }
                const double repeats = outline.length() / std::max(pen.widthF(), 1.0) / period;
                const double dashes = repeats * static_cast<double>(pattern.size());
                if (dashes <= MaxDashes) {
                    budget_.Points(static_cast<std::int64_t>(dashes));
                } else {
                    pen.setStyle(Qt::SolidLine);
                }
            }
            ChargeStroke(outline, pen);
            StrokeInPieces(outline, pen);
        }
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void GdiCanvas::StrokeInPieces(const QPainterPath& outline, const QPen& pen) {
    if (outline.elementCount() <= StrokePieceElements) {
        painter_.strokePath(outline, pen);
        return;
    }
    // A wide pen's joins cost the stroker dearly on a long outline: it is
    // stroked a piece at a time. Only the joins where pieces meet change,
    // to a cap each.
    QPainterPath piece;
    const auto flush = [&] {
        painter_.strokePath(piece, pen);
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

} // namespace gdi
