#pragma once

#include "Color.h"

#include <cstddef>
#include <cstdint>

// Row loops the decoders spend their time in, with SSE2/SSSE3 versions
// where the processor has them and plain loops everywhere else.

void FillPixels(TPixel* dst, std::size_t count, TPixel value);

// Stored blue, green, red[, unused] bytes to opaque pixels.
void OpaqueFromBgr(const std::uint8_t* src, TPixel* dst, std::size_t count);
void OpaqueFromBgrx(const std::uint8_t* src, TPixel* dst, std::size_t count);
