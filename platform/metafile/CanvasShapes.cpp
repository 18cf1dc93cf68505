/*
 * Builds lines, curves and boxed shapes as painter paths in image pixels, then either adds them to
 * the path being recorded or draws them at once. Whole figures make that choice in Figure, while
 * those that continue from the current position add to path_ themselves. Boxed shapes use the
 * pixel rectangles of BoxInPixels when it gives them, and are otherwise built in logical units and
 * mapped. dc_.Position stays in logical units throughout, and figureOpen_ tells whether path_ has
 * a figure that the next line may extend. SetPixel stands apart: it paints directly, even while a
 * path is recorded.
 */
#include "GdiCanvas.h"
#include "GdiGeometry.h"
#include "GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The figures: lines, curves and the shapes drawn from a bounding box.

namespace gdi {

namespace {

// The angle, in degrees counter-clockwise, at which the ray from the
// ellipse's centre through p meets it, as the painter's arcs measure it
// (the ellipse's parameter, not the ray's own angle).
double ArcAngle(const QRectF& box, QPointF p) {
    const QPointF c = box.center();
    // The lower bound keeps a flat box, with no width or no height, from dividing by zero.
    const double rx = std::max(box.width() / 2, 1e-9);
    const double ry = std::max(box.height() / 2, 1e-9);
    // y is negated because it grows downwards. In a 200 × 100 ellipse, a point 100 right of and 50
    // above the centre gives atan2(1, 1), or 45 degrees, although the ray itself rises at about
    // 26.6.
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / std::numbers::pi;
}

// The sweep from start to end in the given direction; equal angles sweep a
// full turn.
double Sweep(double start, double end, bool clockwise) {
    // fmod keeps the sign of the difference, so a result of zero or less is lifted into the range
    // above 0 up to 360. From 350 to 10 it gives -340, hence 20 counter-clockwise and -340
    // clockwise.
    double ccw = std::fmod(end - start, 360.0);
    if (ccw <= 0) {
        ccw += 360;
    }
    if (!clockwise) {
        return ccw;
    }
    // Subtracting 360 from a full turn would give 0 and draw nothing, so that case is answered
    // apart.
    return ccw == 360 ? -360 : ccw - 360;
}

} // namespace

void GdiCanvas::Figure(const QPainterPath& pixels, bool closed) {
    if (inPath_) {
        path_.addPath(pixels);
        // A whole figure does not extend the one before it, and a line that follows starts afresh
        // at the current position.
        figureOpen_ = false;
        CheckPathSize();
        return;
    }
    Draw(pixels, closed, true);
}

void GdiCanvas::Figure(const QPainterPath& area, const QPainterPath& outline) {
    if (inPath_) {
        // path_ holds a single shape, so the outline alone is recorded and stands for the area as
        // well.
        Figure(outline, true);
        return;
    }
    Draw(area, outline, true, true);
}

void GdiCanvas::MoveTo(QPointF p) {
    dc_.Position = p;
    if (inPath_) {
        path_.moveTo(LogicalToImage().map(p));
        figureOpen_ = true;
    }
}

void GdiCanvas::ContinueFigure() {
    // Without this start point the next segment would run from wherever path_ left off. A figure
    // already open is left alone, so that successive records join into one.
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
    // Set last, because the line above starts from the old position. An empty list has returned by
    // now and leaves the position unchanged.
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
    Figure(lines, false);
}

void GdiCanvas::PolyBezier(const QPolygonF& points) {
    if (points.size() < 4) {
        return;
    }
    const QTransform t = LogicalToImage();
    QPainterPath curve(t.map(points.first()));
    // After the start point, each curve takes three points, and leftovers are ignored: with 8
    // points the curves end at indices 3 and 6, and index 7 is unused.
    for (qsizetype i = 1; i + 2 < points.size(); i += 3) {
        curve.cubicTo(t.map(points[i]), t.map(points[i + 1]), t.map(points[i + 2]));
    }
    Figure(curve, false);
}

void GdiCanvas::PolyBezierTo(const QPolygonF& points) {
    if (points.size() < 3) {
        return;
    }
    const QTransform t = LogicalToImage();
    QPainterPath drawn(t.map(dc_.Position));
    // One loop serves both cases: the curves go straight into the recorded path, or into a local
    // one drawn at the end.
    QPainterPath& curve = inPath_ ? path_ : drawn;
    if (inPath_) {
        ContinueFigure();
    }
    for (qsizetype i = 0; i + 2 < points.size(); i += 3) {
        curve.cubicTo(t.map(points[i]), t.map(points[i + 1]), t.map(points[i + 2]));
        // Moves on with each complete curve, so with 5 points the position ends at index 2 and the
        // last two points have no effect.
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
        // All polygons go into one path, so the fill rule decides over them together where they
        // overlap, which drawing them one by one would not do.
        shape.addPolygon(t.map(points));
        shape.closeSubpath();
    }
    Figure(shape, true);
}

void GdiCanvas::Rectangle(const QRectF& box) {
    if (const auto r = BoxInPixels(box)) {
        QPainterPath area;
        area.addRect(r->Area);
        QPainterPath outline;
        outline.addRect(r->Outline);
        Figure(area, outline);
        return;
    }
    QPainterPath shape;
    shape.addPolygon(LogicalToImage().map(QPolygonF(box.normalized())));
    shape.closeSubpath();
    Figure(shape, true);
}

void GdiCanvas::RoundRect(const QRectF& box, QSizeF corner) {
    if (const auto r = BoxInPixels(box)) {
        const QTransform t = LogicalToImage();
        // The corner is given as the full size of its ellipse, hence the half. A width of 20 at
        // scale 2 makes a radius of 20 pixels, which a box 30 pixels wide then limits to 15.
        const double rx = std::abs(corner.width()) * ScaleAlong(t, QPointF(1, 0)) / 2;
        const double ry = std::abs(corner.height()) * ScaleAlong(t, QPointF(0, 1)) / 2;
        const auto rounded = [&](const QRectF& pixels) {
            QPainterPath shape;
            shape.addRoundedRect(pixels, std::min(rx, pixels.width() / 2),
                                 std::min(ry, pixels.height() / 2));
            return shape;
        };
        Figure(rounded(r->Area), rounded(r->Outline));
        return;
    }
    QPainterPath logical;
    logical.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                           std::abs(corner.height()) / 2);
    Figure(LogicalToImage().map(logical), true);
}

void GdiCanvas::Ellipse(const QRectF& box) {
    if (const auto r = BoxInPixels(box)) {
        QPainterPath area;
        area.addEllipse(r->Area);
        QPainterPath outline;
        outline.addEllipse(r->Outline);
        Figure(area, outline);
        return;
    }
    QPainterPath logical;
    logical.addEllipse(box.normalized());
    Figure(LogicalToImage().map(logical), true);
}

void GdiCanvas::Arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    const QTransform t = LogicalToImage();
    const std::optional<BoxShape> inPixels = BoxInPixels(box);
    QRectF r = inPixels ? inPixels->Outline : QRectF();
    QPointF from = t.map(start);
    QPointF to = t.map(end);
    // It stays the identity when the arc is built in pixels, so the mapping steps below serve both
    // cases.
    QTransform back; // from where the arc is built to pixels
    if (!inPixels) {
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
        // The position is taken to pixels and from there to the space the arc is built in. The arc
        // without sweep that follows adds just the straight line to the arc's start.
        shape.moveTo(back.inverted().map(t.map(dc_.Position)));
        shape.arcTo(r, a0, 0);
        break;
    case ArcKind::Chord:
        shape.arcMoveTo(r, a0);
        break;
    case ArcKind::Pie:
        // Starting at the centre makes arcTo draw the first radius, and closing the figure draws
        // the second. A chord starts on the ellipse, so closing it joins the arc's two ends.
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
    // Both angles are bounded before they reach the toolkit: a start of 725 becomes 5, and a sweep
    // of 5000 is held at 3600, ten turns.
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
    drew_ = true;
    const QPointF at = LogicalToImage().map(p);
    if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
        return;
    }
    // Rounding down rather than towards zero keeps a point at -0.5 in column -1, off the bitmap,
    // instead of pulling it into column 0.
    const QRectF pixel(std::floor(at.x()), std::floor(at.y()), 1, 1);
    if (measuring_) {
        Measure(pixel);
        return;
    }
    ChargePixels(pixel);
    painter_.fillRect(pixel, ColorOf(color));
}

} // namespace gdi
