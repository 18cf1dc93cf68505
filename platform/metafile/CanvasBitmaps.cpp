/*
 * Paints bitmap records: Bitmap scales, mirrors or turns a piece of a source image onto the
 * destination, and passes raster operations that need no source to PatternBlit, which fills the
 * rectangle with a brush. Both set drew_ first, even when nothing ends up painted. While
 * measuring_ is set they report the covered area to Measure and leave the painter alone. When they
 * do paint, they charge the budget first and put the composition mode back to SourceOver
 * afterwards, so later drawing does not inherit a raster operation.
 */
#include "GdiCanvas.h"
#include "GdiGeometry.h"
#include "GdiObjects.h"
#include "PathBounds.h"
#include "RasterOps.h"

// Bitmaps, and the rectangles the bitmap records paint with the brush alone.

namespace gdi {

void GdiCanvas::Bitmap(const QRectF& dest, const QImage& image, const QRectF& source,
                       std::uint32_t rop) {
    drew_ = true;
    if (!UsesSource(rop)) {
        PatternBlit(dest, rop);
        return;
    }
    if (inPath_ || image.isNull() || source.width() == 0 || source.height() == 0) {
        return;
    }
    // The source cut to the image, the destination with it.
    const QRectF src = source.normalized().intersected(QRectF(image.rect()));
    if (src.isEmpty()) {
        return;
    }
    // The factors come from the uncut source, so cutting it does not change the scale. A negative
    // extent mirrors: source 0 to 10 onto x 100 with width -20 gives kx = -2, and source x 10
    // lands at 80.
    const double kx = dest.width() / source.width();
    const double ky = dest.height() / source.height();
    const QTransform sourceToLogical(kx, 0, 0, ky, dest.x() - source.x() * kx,
                                     dest.y() - source.y() * ky);
    const QTransform t = sourceToLogical * LogicalToImage();
    if (!FiniteTransform(t)) {
        return;
    }
    if (measuring_) {
        Measure(t.mapRect(src));
        return;
    }
    SetMode(SourceMode(rop));
    if (t.type() <= QTransform::TxScale) {
        // Cut to the bitmap here, so the painter never meets the huge
        // rectangle a stretched bitmap can have.
        const bool mirrorX = t.m11() < 0;
        const bool mirrorY = t.m22() < 0;
        const QRectF target = t.mapRect(src);
        const QRectF shown = target.intersected(QRectF(QPointF(0, 0), QSizeF(size_)));
        if (!shown.isEmpty()) {
            const QTransform back = t.inverted();
            const QRectF part = back.mapRect(shown);
            ChargePixels(shown);
            if (mirrorX || mirrorY) {
                const QRect whole = part.toAlignedRect().intersected(image.rect());
                // The part is copied and turned before it is drawn.
                budget_.Pixels(2.0 * whole.width() * whole.height());
                const QImage piece = image.copy(whole).mirrored(mirrorX, mirrorY);
                // right() is the last pixel inside, so right() + 1 is the outer edge that becomes
                // 0 after mirroring. A part from 2.5 to 6.25 has a whole of 2 to 7 and starts at 7
                // - 6.25 = 0.75 in the piece.
                const QRectF inPiece(
                    mirrorX ? whole.right() + 1 - part.right() : part.x() - whole.x(),
                    mirrorY ? whole.bottom() + 1 - part.bottom() : part.y() - whole.y(),
                    part.width(), part.height());
                painter_.drawImage(shown, piece, inPiece);
            } else {
                painter_.drawImage(shown, image, part);
            }
        }
    } else if (safeBox_.contains(t.mapRect(src))) {
        // A turned or sheared bitmap goes through the painter's own transform, which is reset
        // because the other branch draws in image pixels.
        ChargePixels(t.mapRect(src));
        painter_.setTransform(t);
        painter_.drawImage(src, image, src);
        painter_.resetTransform();
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void GdiCanvas::PatternBlit(const QRectF& dest, std::uint32_t rop) {
    drew_ = true;
    if (inPath_) {
        return;
    }
    QPainterPath box;
    box.addPolygon(LogicalToImage().map(QPolygonF(dest.normalized())));
    box.closeSubpath();
    const QPainterPath area = FitPath(box, safeBox_, false);
    if (measuring_) {
        Measure(area.controlPointRect());
        return;
    }
    std::optional<QBrush> brush = MakeBrush(dc_.CurrentBrush, dc_.Rop2);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (IndexOf(rop)) {
    case RopBlackness:
        // Blackness, whiteness and inversion replace the brush, so they paint even when MakeBrush
        // gave none; the other operations then paint nothing.
        brush = QBrush(Qt::black);
        break;
    case RopWhiteness:
        brush = QBrush(Qt::white);
        break;
    case RopDstInvert:
        brush = QBrush(Qt::white);
        mode = QPainter::RasterOp_NotDestination;
        break;
    case RopPatInvert:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case RopPatNot:
        mode = QPainter::RasterOp_NotSource;
        break;
    case RopDst:
        return;
    default:
        break;
    }
    if (brush) {
        ChargePixels(area.controlPointRect());
        SetMode(mode);
        painter_.fillPath(area, *brush);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

} // namespace gdi
