#pragma once

#include "platform/graphics/TBitmap.h"

#include <cstdint>

// A picture whose every pixel tells where it came from (red = x, green = y).
inline TBitmap Numbered(int width, int height) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.SetPixel(x, y,
                       PixelOf(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7));
        }
    }
    return b;
}

// A flat picture of one colour.
inline TBitmap Flat(int width, int height, TColor color) {
    TBitmap b(width, height);
    b.Canvas().Brush.Color = color;
    b.Canvas().FillRect(Rect(0, 0, width, height));
    return b;
}

// Black and white pixels in turn, white at the top-left: every pixel differs
// from its four neighbours.
inline TBitmap Checkerboard(int width, int height) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.SetPixel(x, y, PixelOf((x + y) % 2 == 0 ? clWhite : clBlack));
        }
    }
    return b;
}
