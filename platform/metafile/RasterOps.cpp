/*
 * Translates raster operation codes into painter composition modes, ternary codes by their index
 * byte and binary ones by their whole value. Codes without a case of their own get ordinary
 * source-over painting.
 */
#include "RasterOps.h"

namespace gdi {

QPainter::CompositionMode SourceMode(std::uint32_t rop) {
    switch (IndexOf(rop)) {
    case RopSrcPaint:
        return QPainter::RasterOp_SourceOrDestination;
    case RopSrcAnd:
        return QPainter::RasterOp_SourceAndDestination;
    case RopSrcInvert:
        return QPainter::RasterOp_SourceXorDestination;
    case RopNotSrcCopy:
        return QPainter::RasterOp_NotSource;
    // Index 0x44 has bits 2 and 6 set: source 1 with destination 0, for either pattern value.
    case RopSrcErase:
        return QPainter::RasterOp_SourceAndNotDestination;
    case RopNotSrcErase:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case RopMergePaint:
        return QPainter::RasterOp_NotSourceOrDestination;
    // SrcCopy, 0x00CC0020, has index 0xCC and is painted here.
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

QPainter::CompositionMode PenMode(int rop2) {
    switch (rop2) {
    case R2NotCopyPen:
        return QPainter::RasterOp_NotSource;
    case R2Not:
        return QPainter::RasterOp_NotDestination;
    case R2XorPen:
        return QPainter::RasterOp_SourceXorDestination;
    case R2MaskPen:
        return QPainter::RasterOp_SourceAndDestination;
    case R2NotXorPen:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2MergePen:
        return QPainter::RasterOp_SourceOrDestination;
    // R2CopyPen, the plain pen, is painted here.
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace gdi
