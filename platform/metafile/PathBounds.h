#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace gdi {

// The path as the painter may be given it: unchanged when it lies inside
// box, else flattened and cut to box, so that no coordinate is far off the
// bitmap (the rasteriser's fixed-point coordinates and the dasher's work
// grow with them). A fill is cut polygon by polygon, which keeps what lies
// inside box exactly as it was; an outline segment by segment. A path with
// a coordinate that is not finite comes back empty; one that would flatten
// into millions of points refuses the file as too complex.
QPainterPath FitPath(const QPainterPath& path, const QRectF& box, bool outline);

// The path's figures as polygons, each curve cut into a number of lines
// that grows with its size but stays bounded (the toolkit's own flattening
// makes up to a thousand of every huge curve). Throws "too complex" past
// millions of points.
std::vector<QPolygonF> Figures(const QPainterPath& path);

} // namespace gdi
