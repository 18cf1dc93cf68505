/*
 * Copies a bitmap's pixels row by row from y = 0, clears their top byte and passes them on to be
 * encoded and written.
 */
#include "tests/support/TestBmp.h"

#include "tests/support/BmpWriter.h"

void WriteBmp24(const std::string& path, const TBitmap& bitmap) {
    bmpwriter::StoredPixels pixels{bitmap.Width(), bitmap.Height(), {}};
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            pixels.Values.push_back(bitmap.Pixel(x, y) & 0x00FFFFFFu);
        }
    }
    bmpwriter::WriteFile(path, bmpwriter::EncodeBmp(bmpwriter::BmpLayout{}, pixels));
}
