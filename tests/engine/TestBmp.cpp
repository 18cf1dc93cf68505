#include "TestBmp.h"

#include <cstdint>
#include <fstream>
#include <vector>

TBitmap Numbered(int width, int height) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.SetPixel(x, y,
                       PixelOf(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7));
        }
    }
    return b;
}

TBitmap Flat(int width, int height, TColor color) {
    TBitmap b(width, height);
    b.Canvas().Brush.Color = color;
    b.Canvas().FillRect(Rect(0, 0, width, height));
    return b;
}

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace

void WriteBmp24(const std::string& path, const TBitmap& bitmap) {
    const auto w = static_cast<std::uint32_t>(bitmap.Width());
    const auto h = static_cast<std::uint32_t>(bitmap.Height());
    const std::uint32_t stride = (w * 3 + 3) / 4 * 4;
    const std::uint32_t dataOffset = 14 + 40;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put(out, dataOffset + stride * h, 4);
    Put(out, 0, 4);
    Put(out, dataOffset, 4);
    Put(out, 40, 4); // info header: size, width, height, planes, bits, no compression
    Put(out, w, 4);
    Put(out, h, 4);
    Put(out, 1, 2);
    Put(out, 24, 2);
    Put(out, 0, 4);
    Put(out, stride * h, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    for (int y = bitmap.Height() - 1; y >= 0; --y) { // bottom row first
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TPixel p = bitmap.Pixel(x, y);
            out.push_back(BlueOf(p));
            out.push_back(GreenOf(p));
            out.push_back(RedOf(p));
        }
        out.resize(out.size() + (stride - w * 3), 0);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}
