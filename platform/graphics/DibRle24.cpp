#include "DibRle24.h"

#include <algorithm>

// The codes of RLE8 with colours of three bytes (blue, green, red):
//   n > 0, b, g, r  a run of n pixels of that colour;
//   0, 0  end of line;  0, 1  end of bitmap;  0, 2, dx, dy  move the cursor;
//   0, n >= 3       n colours stored as they are, padded to an even count
//                   of bytes.
// As with RLE8, pixels the codes never reach stay black (colour 0),
// pixels past a row's end are dropped and the codes end once the cursor
// leaves the top of the picture.
void DecodeRle24(ByteStream& data, TBitmap& picture, const DibContext& context) {
    const int width = picture.Width();
    const int height = picture.Height();
    constexpr TPixel Black = 0xFF000000u;
    for (int y = 0; y < height; ++y) {
        std::fill_n(picture.ScanLine(y), width, Black);
    }
    const auto next = [&data, &context] {
        std::uint8_t byte = 0;
        if (!data.Next(byte)) {
            throw context.Invalid();
        }
        return byte;
    };
    const auto colour = [&next] {
        const TPixel blue = next();
        const TPixel green = next();
        const TPixel red = next();
        return Black | red << 16 | green << 8 | blue;
    };

    int x = 0;
    int row = 0;
    TPixel* line = picture.ScanLine(height - 1);
    while (true) {
        const int count = next();
        const std::uint8_t code = next();
        if (count > 0) {
            // The run's colour: blue (already read as the code), green, red.
            const TPixel green = next();
            const TPixel red = next();
            const TPixel run = Black | red << 16 | green << 8 | code;
            const int shown = std::clamp(width - x, 0, count);
            std::fill_n(line + x, shown, run);
            x = std::min(x + count, width);
            continue;
        }
        if (code == 1) {
            return;
        }
        if (code == 0 || code == 2) {
            if (code == 0) {
                x = 0;
                ++row;
            } else {
                x = std::min(x + next(), width);
                row += next();
            }
            if (row >= height) {
                return;
            }
            line = picture.ScanLine(height - 1 - row);
            continue;
        }
        for (int i = 0; i < code; ++i) {
            const TPixel c = colour();
            if (x < width) {
                line[x++] = c;
            }
        }
        if (code * 3 % 2 != 0) {
            next();
        }
    }
}
