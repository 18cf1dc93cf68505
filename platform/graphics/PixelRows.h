#pragma once

#include "Color.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Row loops the decoders spend their time in, with SSE2/SSSE3 versions
// where the processor has them and plain loops everywhere else.

void FillPixels(TPixel* dst, std::size_t count, TPixel value);

// Stored blue, green, red[, unused] bytes to opaque pixels.
void OpaqueFromBgr(const std::uint8_t* src, TPixel* dst, std::size_t count);
void OpaqueFromBgrx(const std::uint8_t* src, TPixel* dst, std::size_t count);

// One colour channel of a 16-bit pixel, scaled to 0..255 by arithmetic the
// vector unit does eight pixels at a time: the field f = (v & Mask) >> Shift
// becomes (f * 255 + Round) * Multiplier >> (16 + PostShift).
struct Field16 {
    std::uint16_t Mask = 0;
    unsigned Shift = 0;
    std::uint16_t Round = 0;
    std::uint16_t Multiplier = 0;
    unsigned PostShift = 0;

    std::uint32_t Scale(std::uint32_t value) const {
        const std::uint32_t field = (value & Mask) >> Shift;
        return (field * 255 + Round) * Multiplier >> 16 >> PostShift;
    }
};

// Little-endian 16-bit pixels to opaque pixels; fields are red, green, blue.
void OpaqueFromFields16(const std::uint8_t* src, TPixel* dst, std::size_t count,
                        const std::array<Field16, 3>& fields);
