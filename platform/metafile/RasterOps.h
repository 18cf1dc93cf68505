#pragma once

// The raster operations records name, and the painter's composition modes
// that do the same.

#include <QPainter>
#include <cstdint>

namespace gdi {

// Binary raster operations: how a pen or brush meets the pixels under it
// (the set-ROP2 record's values).
enum BinaryRop : int {
    R2Black = 1,
    R2NotMergePen = 2,
    R2MaskNotPen = 3,
    R2NotCopyPen = 4,
    R2MaskPenNot = 5,
    R2Not = 6,
    R2XorPen = 7,
    R2NotMaskPen = 8,
    R2MaskPen = 9,
    R2NotXorPen = 10,
    R2Nop = 11,
    R2MergeNotPen = 12,
    R2CopyPen = 13,
    R2MergePenNot = 14,
    R2MergePen = 15,
    R2White = 16,
};

// Ternary raster operations of bitmap records: a 32-bit code whose bits
// 16 to 23 are the operation's index, the truth table over pattern,
// source and destination. Only the index decides what is painted.
inline constexpr std::uint32_t SrcCopy = 0x00CC0020;

enum RopIndex : std::uint32_t {
    RopBlackness = 0x00,
    RopPatNot = 0x0F, // the brush inverted
    RopNotSrcErase = 0x11,
    RopNotSrcCopy = 0x33,
    RopSrcErase = 0x44,
    RopDstInvert = 0x55,
    RopPatInvert = 0x5A,
    RopSrcInvert = 0x66,
    RopSrcAnd = 0x88,
    RopDst = 0xAA, // leaves the destination as it is
    RopMergePaint = 0xBB,
    RopSrcCopy = 0xCC,
    RopSrcPaint = 0xEE,
    RopPatCopy = 0xF0,
    RopWhiteness = 0xFF,
};

constexpr std::uint32_t IndexOf(std::uint32_t rop) {
    return (rop >> 16) & 0xFF;
}

// Whether a ternary operation reads its source: it does unless its result
// is the same for both source values (bit pairs 2 apart in the index).
constexpr bool UsesSource(std::uint32_t rop) {
    const std::uint32_t index = IndexOf(rop);
    return ((index >> 2) & 0x33) != (index & 0x33);
}

// The mode that paints a bitmap as the ternary operation says; plain
// painting for those the painter has no mode for.
QPainter::CompositionMode SourceMode(std::uint32_t rop);

// The mode that paints a pen or brush as the binary operation says.
QPainter::CompositionMode PenMode(int rop2);

} // namespace gdi
