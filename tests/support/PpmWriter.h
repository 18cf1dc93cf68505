#pragma once

#include "platform/graphics/TBitmap.h"

#include <fstream>
#include <string>

// Writes a picture as a binary PPM (P6, 8-bit samples), the plainest input
// other programs read.
inline void WritePpm(const TBitmap& picture, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.Width() << ' ' << picture.Height() << "\n255\n";
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const TPixel p = picture.Pixel(x, y);
            out.put(static_cast<char>(RedOf(p)))
                .put(static_cast<char>(GreenOf(p)))
                .put(static_cast<char>(BlueOf(p)));
        }
    }
}
