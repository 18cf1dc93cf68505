#pragma once

// Small measures of the coordinate mappings, shared by the canvas's parts.

#include <QLineF>
#include <QPointF>
#include <QTransform>
#include <cmath>

namespace gdi {

// Whether every entry of t is a number of sensible size: a transform
// beyond that is refused, as the device interface refuses a singular one.
inline bool FiniteTransform(const QTransform& t) {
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
inline double ScaleAlong(const QTransform& t, QPointF unit) {
    return QLineF(t.map(QPointF(0, 0)), t.map(unit)).length();
}

} // namespace gdi
