/*
 * Brings a path within a box before it is painted. FitPath turns away coordinates that are not
 * finite, passes a path that already fits straight through, and otherwise has Figures flatten it
 * into polygons. Fills are then cut whole against one side of the box after another, outlines one
 * segment at a time. No state is kept between calls.
 */
#include "PathBounds.h"

#include "MetafileError.h"

#include <QLineF>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gdi {

namespace {

// A curve is cut into at most this many lines, and a path into at most
// this many points in all.
constexpr int MaxCurveLines = 64;
constexpr std::size_t MaxFlatPoints = std::size_t{1} << 22;

// Checked before any arithmetic: a NaN fails every ordering comparison, so the clipping tests
// could not sort it to either side of a limit.
bool Finite(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y)) {
            return false;
        }
    }
    return true;
}

// One edge of the box: a point is inside when its coordinate along the axis
// lies on the kept side of the limit.
struct Edge {
    bool Vertical; // limits x
    double Limit;
    bool KeepAbove;

    bool Inside(QPointF p) const {
        const double v = Vertical ? p.x() : p.y();
        return KeepAbove ? v >= Limit : v <= Limit;
    }
    // Called only when one end is inside and the other is not, so av and bv differ and the divisor
    // is not zero. With Limit 10, a at 4 and b at 16, t is 6 / 12 = 0.5.
    QPointF Cross(QPointF a, QPointF b) const {
        const double av = Vertical ? a.x() : a.y();
        const double bv = Vertical ? b.x() : b.y();
        const double t = (Limit - av) / (bv - av);
        return a + (b - a) * t;
    }
};

std::array<Edge, 4> EdgesOf(const QRectF& box) {
    return {Edge{true, box.left(), true}, Edge{true, box.right(), false},
            Edge{false, box.top(), true}, Edge{false, box.bottom(), false}};
}

// Sutherland–Hodgman: the polygon cut to the box, still closed.
QPolygonF ClipPolygon(QPolygonF polygon, const QRectF& box) {
    for (const Edge& edge : EdgesOf(box)) {
        if (polygon.isEmpty()) {
            break;
        }
        QPolygonF out;
        out.reserve(polygon.size() + 4);
        // Starting from the last point makes the closing side, last to first, the first one
        // tested.
        QPointF prev = polygon.last();
        for (const QPointF& p : polygon) {
            if (edge.Inside(p)) {
                // Coming back inside yields two points, the crossing and then p; going out yields
                // the crossing alone.
                if (!edge.Inside(prev)) {
                    out << edge.Cross(prev, p);
                }
                out << p;
            } else if (edge.Inside(prev)) {
                out << edge.Cross(prev, p);
            }
            prev = p;
        }
        polygon = out;
    }
    return polygon;
}

// Liang–Barsky: the part of segment a–b inside the box, if any.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    double t0 = 0;
    double t1 = 1;
    const QPointF d = b - a;
    // The point a + d * t is within side i while t * p[i] <= q[i]. For a box from 0 to 10 in x and
    // a segment from -5 to 15, p starts -20, 20 and q starts -5, 15, so t runs from 0.25 to 0.75.
    const std::array<double, 4> p{-d.x(), d.x(), -d.y(), d.y()};
    const std::array<double, 4> q{a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                                  box.bottom() - a.y()};
    for (std::size_t i = 0; i < 4; ++i) {
        // Parallel to this side: the segment is wholly within it or wholly beyond it, and dividing
        // by p[i] is impossible.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    // Both ends are measured from the original a, so a is overwritten last.
    const QPointF start = a + d * t0;
    b = a + d * t1;
    a = start;
    return true;
}

} // namespace

std::vector<QPolygonF> Figures(const QPainterPath& path) {
    std::vector<QPolygonF> figures;
    std::size_t points = 0;
    const auto add = [&](QPointF p) {
        if (figures.empty()) {
            figures.emplace_back();
        }
        figures.back().append(p);
        if (++points > MaxFlatPoints) {
            throw TooComplexMetafile();
        }
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            figures.emplace_back();
            add(e);
        } else if (e.isLineTo()) {
            // A curve takes three elements, this one and the two data elements after it, which the
            // loop then steps over.
            add(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount() && !figures.empty() &&
                   !figures.back().isEmpty()) {
            const QPointF p0 = figures.back().last();
            const QPointF p1 = e;
            const QPointF p2 = path.elementAt(i + 1);
            const QPointF p3 = path.elementAt(i + 2);
            // The control polygon is at least as long as the curve. Its root sets the line count:
            // a span of 400 gives 20 lines, and 4096 or more gives 64.
            const double span =
                QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
            // Clamped before the conversion: a huge span has a root beyond int.
            const int n = static_cast<int>(std::clamp(std::sqrt(span), 1.0, double{MaxCurveLines}));
            // Begins at 1 because p0 is already in the figure; at k = n, u is 0 and the last point
            // is p3 itself.
            for (int k = 1; k <= n; ++k) {
                const double t = static_cast<double>(k) / n;
                const double u = 1 - t;
                add(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                    p3 * (t * t * t));
            }
            i += 2;
        }
    }
    return figures;
}

QPainterPath FitPath(const QPainterPath& path, const QRectF& box, bool outline) {
    if (!Finite(path)) {
        return {};
    }
    // A Bézier curve stays within the hull of its control points, so testing their rectangle is
    // enough.
    if (box.contains(path.controlPointRect())) {
        return path;
    }
    QPainterPath fitted;
    // A new path starts with the odd-even rule; without this a winding fill could gain holes.
    fitted.setFillRule(path.fillRule());
    for (const QPolygonF& figure : Figures(path)) {
        if (!outline) {
            const QPolygonF cut = ClipPolygon(figure, box);
            if (cut.size() >= 3) {
                fitted.addPolygon(cut);
                fitted.closeSubpath();
            }
            continue;
        }
        // True while the last piece drawn ended at the figure's own point, uncut. After a cut the
        // outline has left the box, and its next visible piece needs a new subpath, or a false
        // line would join the two.
        bool open = false;
        for (qsizetype i = 1; i < figure.size(); ++i) {
            QPointF a = figure[i - 1];
            QPointF b = figure[i];
            if (!ClipSegment(a, b, box)) {
                open = false;
                continue;
            }
            if (!open || fitted.currentPosition() != a) {
                fitted.moveTo(a);
            }
            fitted.lineTo(b);
            open = b == figure[i];
        }
    }
    return fitted;
}

} // namespace gdi
