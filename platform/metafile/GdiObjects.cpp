#include "GdiObjects.h"

#include "GdiGeometry.h"
#include "RasterOps.h"

#include <QList>
#include <algorithm>
#include <array>

namespace gdi {

QColor ColorOf(ColorRef c) {
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

namespace {

// The colour a pen or brush paints in: the operations that paint black or
// white whatever the object's colour say so.
QColor InkColor(ColorRef c, int rop2) {
    if (rop2 == R2Black) {
        return Qt::black;
    }
    if (rop2 == R2White) {
        return Qt::white;
    }
    return ColorOf(c);
}

} // namespace

QPen MakePen(const DeviceContext& dc, const QTransform& logicalToImage, double widest) {
    const Pen& pen = dc.CurrentPen;
    const std::uint32_t style = pen.Style & PsStyleMask;
    if (style == PsNull) {
        return {Qt::NoPen};
    }
    const QColor color = InkColor(pen.Color, dc.Rop2);
    double width = 0;
    if (!pen.Cosmetic && pen.Width > 0) {
        // Whole pixels, as the device draws a pen: a width between two
        // sizes drew lines of either thickness by where they fell, one
        // and the same frame two and three pixels thick. One pixel or
        // less is the one-pixel pen.
        width = std::round(std::min(pen.Width * ScaleAlong(logicalToImage, QPointF(1, 0)), widest));
        if (width <= 1) {
            width = 0;
        }
    }
    QPen q(color, width);
    const bool thin = width == 0;
    if (thin) {
        // The last pixel of a one-pixel line stays undrawn, as in the
        // device interface.
        q.setCapStyle(Qt::FlatCap);
    } else {
        switch (pen.Style & PsEndCapMask) {
        case PsEndCapSquare:
            q.setCapStyle(Qt::SquareCap);
            break;
        case PsEndCapFlat:
            q.setCapStyle(Qt::FlatCap);
            break;
        default:
            q.setCapStyle(Qt::RoundCap);
            break;
        }
    }
    switch (pen.Style & PsJoinMask) {
    case PsJoinBevel:
        q.setJoinStyle(Qt::BevelJoin);
        break;
    case PsJoinMiter:
        q.setJoinStyle(Qt::MiterJoin);
        q.setMiterLimit(std::clamp(dc.MiterLimit, 1.0, 100.0));
        break;
    default:
        q.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
        break;
    }
    // Dash patterns in pen widths: a one-pixel pen dashes as the device
    // does on screen, a wide geometric one in proportion to its width. A
    // classic pen (not made geometric through the extended pen record) that
    // comes out wider than one pixel draws solid, whatever its style says.
    const bool classicWide = !thin && (pen.Style & PsGeometric) == 0;
    QList<qreal> dashes;
    switch (classicWide ? PsSolid : style) {
    case PsDash:
        dashes = thin ? QList<qreal>{18, 6} : QList<qreal>{3, 1};
        break;
    case PsDot:
        dashes = thin ? QList<qreal>{3, 3} : QList<qreal>{1, 1};
        break;
    case PsDashDot:
        dashes = thin ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{3, 1, 1, 1};
        break;
    case PsDashDotDot:
        dashes = thin ? QList<qreal>{9, 3, 3, 3, 3, 3} : QList<qreal>{3, 1, 1, 1, 1, 1};
        break;
    case PsAlternate:
        dashes = {1, 1};
        break;
    case PsUserStyle: {
        const double unit = thin ? 1.0 : width;
        const double scale = ScaleAlong(logicalToImage, QPointF(1, 0));
        for (const double d : pen.Dashes) {
            dashes.push_back(std::max(d * scale / unit, 0.1));
        }
        if (dashes.size() % 2 == 1) {
            dashes.append(dashes);
        }
        break;
    }
    default:
        break;
    }
    if (!dashes.isEmpty()) {
        q.setDashPattern(dashes);
    }
    return q;
}

std::optional<QBrush> MakeBrush(const Brush& brush, int rop2) {
    const QColor color = InkColor(brush.Color, rop2);
    switch (brush.Style) {
    case BsNull:
        return std::nullopt;
    case BsHatched: {
        static constexpr std::array<Qt::BrushStyle, 6> hatches{
            Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(color,
                      brush.Hatch < hatches.size() ? hatches[brush.Hatch] : Qt::SolidPattern);
    }
    case BsPattern:
    case BsDibPattern:
    case BsDibPatternPt:
        if (!brush.Pattern.isNull()) {
            return QBrush(brush.Pattern);
        }
        return QBrush(color);
    default:
        return QBrush(color);
    }
}

} // namespace gdi
