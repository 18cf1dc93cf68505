#pragma once

// The painter's pens and brushes for the objects a record selects.

#include "GdiState.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QTransform>
#include <optional>

namespace gdi {

QColor ColorOf(ColorRef c);

// The device context's pen as the painter draws it, in pixels:
// logicalToImage maps its width and its user dashes, and it is no wider
// than widest.
QPen MakePen(const DeviceContext& dc, const QTransform& logicalToImage, double widest);

// The brush as the painter fills with it, the binary raster operation's
// black or white applied; none for the null brush.
std::optional<QBrush> MakeBrush(const Brush& brush, int rop2);

} // namespace gdi
