#include "TestBmp.h"

#include "tests/support/BmpWriter.h"

#include <cstdint>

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

void WriteBmp24(const std::string& path, const TBitmap& bitmap) {
    bmpwriter::StoredPixels pixels{bitmap.Width(), bitmap.Height(), {}};
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            pixels.Values.push_back(bitmap.Pixel(x, y) & 0x00FFFFFFu);
        }
    }
    bmpwriter::WriteFile(path, bmpwriter::EncodeBmp(bmpwriter::BmpLayout{}, pixels));
}
