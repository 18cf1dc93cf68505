#pragma once

#include "platform/graphics/TBitmap.h"

#include <cstdint>
#include <vector>

// A picture as a palette and one palette index per pixel, rows top first.
struct IndexedImage {
    std::vector<TPixel> palette;
    std::vector<std::uint8_t> indices;
};

// The picture with at most maxColours (1..256) colours. A picture that has
// no more keeps exactly its own colours, in ascending order. One with more is
// reduced to the colours that keep the squared error, and so the PSNR, best:
// boxes of colours are split where the split lowers the error most, and the
// box means are then refined by k-means. No dithering: it would lower the
// PSNR and make the next frame's changes larger. Pixels count as opaque.
IndexedImage ReduceColours(const TBitmap& picture, int maxColours);
