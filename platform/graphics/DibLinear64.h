#pragma once

#include "Color.h"

#include <cstdint>

// 64-bit pixels: blue, green, red and alpha as little-endian 16-bit signed
// fixed-point numbers with 13 fraction bits (8192 is 1.0), in linear light.
// Each colour is clamped to 0..1 and encoded as 8-bit sRGB; alpha is not
// read, as at the other depths.
void ConvertLinear64(const std::uint8_t* src, TPixel* dst, int count);
