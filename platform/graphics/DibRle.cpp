#include "DibRle.h"

#include "DecodeError.h"

#include <algorithm>

// The data is a series of two-byte codes, rows bottom first:
//   n > 0, c      a run of n pixels of colour c (RLE4: the two nibbles of c
//                 alternate, high one first);
//   0, 0          end of line;   0, 1  end of bitmap;
//   0, 2, dx, dy  move the cursor right by dx and up by dy rows;
//   0, n >= 3     n pixels stored as they are, padded to an even byte count.
// What the codes never reach keeps the first palette colour, as if its
// index 0 had been stored there. Pixels beyond a row's right end are
// dropped, and the codes end once the cursor leaves the top of the picture.
void DecodeRle(ByteStream& data, const DibHeader& header, const std::array<TPixel, 256>& palette,
               TBitmap& picture, const char* invalidMessage) {
    const bool nibbles = header.Compression == DibCompression::Rle4;
    const int width = header.Width;
    const int height = header.Height;
    for (int y = 0; y < height; ++y) {
        std::fill_n(picture.ScanLine(y), width, palette[0]);
    }

    const auto next = [&data, invalidMessage] {
        std::uint8_t byte = 0;
        if (!data.Next(byte)) {
            throw DecodeError(DecodeErrorKind::NotValid, invalidMessage);
        }
        return byte;
    };

    int x = 0; // may run past width: such pixels are dropped
    int row = 0;
    TPixel* line = picture.ScanLine(height - 1);
    while (true) {
        const int count = next();
        const std::uint8_t code = next();
        if (count > 0) {
            const int shown = std::clamp(width - x, 0, count);
            if (!nibbles) {
                std::fill_n(line + x, shown, palette[code]);
            } else {
                const TPixel pair[2] = {palette[code >> 4], palette[code & 15u]};
                for (int i = 0; i < shown; ++i) {
                    line[x + i] = pair[i & 1];
                }
            }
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
        // A stored run of `code` pixels.
        const int bytes = nibbles ? (code + 1) / 2 : code;
        for (int i = 0; i < bytes; ++i) {
            const std::uint8_t value = next();
            if (!nibbles) {
                if (x < width) {
                    line[x++] = palette[value];
                }
            } else {
                for (int half = 0; half < 2 && 2 * i + half < code; ++half) {
                    if (x < width) {
                        line[x++] = palette[half == 0 ? value >> 4 : value & 15u];
                    }
                }
            }
        }
        if (bytes % 2 != 0) {
            next();
        }
    }
}
