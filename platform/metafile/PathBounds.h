#pragma once

#include <QPainterPath>
#include <QRectF>

namespace gdi {

// The path as the painter may be given it: unchanged when it lies inside
// box, else flattened and cut to box, so that no coordinate is far off the
// bitmap (the rasteriser's fixed-point coordinates and the dasher's work
// grow with them). A fill is cut polygon by polygon, which keeps what lies
// inside box exactly as it was; an outline segment by segment. A path with
// a coordinate that is not finite comes back empty.
QPainterPath FitPath(const QPainterPath& path, const QRectF& box, bool outline);

} // namespace gdi
