#pragma once

#include "platform/graphics/TBitmap.h"

#include <cstdio>
#include <string>
#include <vector>

// "" when the bitmaps match, else where they first differ, so a failing case
// says which pixel is wrong instead of dumping two buffers.
inline std::string Difference(const TBitmap& got, const TBitmap& want) {
    char text[128];
    if (got.Width() != want.Width() || got.Height() != want.Height()) {
        std::snprintf(text, sizeof text, "size %dx%d, expected %dx%d", got.Width(), got.Height(),
                      want.Width(), want.Height());
        return text;
    }
    for (int y = 0; y < got.Height(); ++y) {
        for (int x = 0; x < got.Width(); ++x) {
            if (got.Pixel(x, y) != want.Pixel(x, y)) {
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %08X, expected %08X", x, y,
                              got.Pixel(x, y), want.Pixel(x, y));
                return text;
            }
        }
    }
    return {};
}

// A bitmap from pixels listed rows top first.
inline TBitmap PictureOf(int width, int height, const std::vector<TPixel>& pixels) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.SetPixel(x, y, pixels[static_cast<std::size_t>(y * width + x)]);
        }
    }
    return b;
}
