#pragma once

// Draws what metafile records describe onto a QPainter, in the way the
// graphics device interface would: the coordinate mapping, the state stack,
// paths, clipping, shapes, text and bitmaps. Both formats' players translate
// their records into these calls. Shapes arrive in logical units and are
// mapped to bitmap pixels here, so every size and position can be bounded
// before the painter sees it.

#include "DrawingBudget.h"
#include "GdiState.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <optional>
#include <vector>

namespace gdi {

enum class ArcKind { Arc, ArcTo, Chord, Pie };

struct TextRun {
    QPointF Reference; // logical units
    QString Text;
    std::vector<double> Advances; // logical units; empty: the font's own
    std::uint32_t Options = 0;    // ETO_ flags
    std::optional<QRectF> Rect;   // logical; for ETO_OPAQUE and ETO_CLIPPED
};

class GdiCanvas {
public:
    // deviceToImage maps device units to bitmap pixels; pixelsPerMm is the
    // device's resolution (for the metric and English mapping modes).
    GdiCanvas(QPainter& painter, QSize imageSize, const QTransform& deviceToImage,
              QSizeF pixelsPerMm, DrawingBudget& budget);

    DeviceContext& Dc() { return dc_; }
    DrawingBudget& Budget() { return budget_; }

    // The state stack. Save throws past the nesting limit.
    void Save();
    void Restore(int which);

    // The world transform (mode as the modify-world-transform record).
    void SetWorldTransform(const QTransform& t);
    void ModifyWorldTransform(const QTransform& t, std::uint32_t mode);

    // Logical units to bitmap pixels, as the state now says.
    QTransform LogicalToImage() const;

    // Drawing, in logical units. Inside a path bracket each adds its
    // figure to the path instead.
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void Polyline(const QPolygonF& points);
    void PolylineTo(const QPolygonF& points);
    void PolyBezier(const QPolygonF& points);   // start point and triples
    void PolyBezierTo(const QPolygonF& points); // triples from the position
    void Polygons(const std::vector<QPolygonF>& polygons);
    void Polylines(const std::vector<QPolygonF>& polylines);
    void Rectangle(const QRectF& box);
    void RoundRect(const QRectF& box, QSizeF corner);
    void Ellipse(const QRectF& box);
    void Arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void AngleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees);
    void SetPixel(QPointF p, ColorRef color);
    void Text(const TextRun& run);
    // A bitmap into the logical rectangle dest (negative sizes mirror),
    // from the source rectangle in the image's pixels, with a raster
    // operation (SRCCOPY, PATCOPY, …).
    void Bitmap(const QRectF& dest, const QImage& image, const QRectF& source, std::uint32_t rop);
    // A rectangle painted with the brush alone (PatBlt and the like).
    void PatternBlit(const QRectF& dest, std::uint32_t rop);

    // Paths (enhanced metafiles).
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    void FlattenPath();
    void WidenPath();
    void SelectClipPath(std::uint32_t mode);

    // Clipping. Regions arrive in device units.
    void IntersectClipRect(const QRectF& box);
    void ExcludeClipRect(const QRectF& box);
    void OffsetClip(QPointF by);
    void SelectClipRegion(const std::vector<QRectF>& deviceRects, std::uint32_t mode);
    void ResetClip();
    // Fills, frames or inverts a region given in device units.
    void FillRegion(const std::vector<QRectF>& deviceRects, const Brush& brush);

    // Call after changing the state by hand (the players' attribute records).
    void ApplyClip();

    // From now on nothing is painted: the canvas only gathers the bounds, in
    // pixels, of everything it would draw (clipping aside).
    void StartMeasuring() { measuring_ = true; }
    QRectF Measured() const { return measured_; }
    bool Measuring() const { return measuring_; }

    // Whether anything was drawn (or measured): a shape, text, a bitmap,
    // a region or a pixel, whether or not it showed.
    bool Drew() const { return drew_; }

    // Whether a raster operation other than plain painting was used (it
    // may leave a pixel's unused top byte changed).
    bool UsedRasterOps() const { return rasterOps_; }

private:
    QTransform PageTransform() const;
    // The shape a bounding-box record draws, in pixels, right and bottom
    // edges excluded as the device interface does: the area it fills and
    // the rectangle its outline runs along. None when the mapping turns or
    // shears it.
    struct BoxShape {
        QRectF Area;
        QRectF Outline;
    };
    std::optional<BoxShape> BoxInPixels(const QRectF& box) const;
    void Draw(const QPainterPath& pixels, bool fill, bool stroke);
    // A shape whose fill covers area and whose outline runs along edge.
    void Draw(const QPainterPath& area, const QPainterPath& edge, bool fill, bool stroke);
    void Figure(const QPainterPath& pixels, bool closed);
    // A shape drawn from a bounding box; a path takes its outline.
    void Figure(const QPainterPath& area, const QPainterPath& outline);
    void Combine(const QRegion& region, std::uint32_t mode);
    QRegion DeviceRegion(const std::vector<QRectF>& deviceRects) const;
    // Starts a figure at the current position unless one is open.
    void ContinueFigure();
    // Throws once the path holds more than any drawing needs.
    void CheckPathSize();
    void StrokeInPieces(const QPainterPath& outline, const QPen& pen);
    QPen CurrentPen() const;
    void SetRop();
    // Charges the painting of the given rectangle of pixels, as far as it
    // falls on the bitmap inside the clip's bounds, while drawing.
    void ChargePixels(const QRectF& pixels);
    // Charges the points that fitting a shape to the safe box added.
    void ChargeFitted(const QPainterPath& shape, const QPainterPath& fitted);
    // Charges a stroke of the outline with the pen.
    void ChargeStroke(const QPainterPath& outline, const QPen& pen);
    // Charges the handling of a region, a rectangle at a time.
    void ChargeRegion(const QRegion& region);

    QPainter& painter_;
    QSize size_;
    QRectF safeBox_; // coordinates outside it are cut off before painting
    QTransform deviceToImage_;
    QSizeF pixelsPerMm_;
    DrawingBudget& budget_;
    DeviceContext dc_;
    std::vector<DeviceContext> saved_;
    bool inPath_ = false;
    QPainterPath path_; // in pixels, as the device interface keeps it in device units
    bool figureOpen_ = false;
    bool measuring_ = false;
    bool drew_ = false;
    bool rasterOps_ = false;
    void SetMode(QPainter::CompositionMode mode);
    QRectF measured_;
    void Measure(const QRectF& pixels);
};

} // namespace gdi
