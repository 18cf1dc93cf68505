#include "DibRle.h"

#include "DecodeError.h"
#include "PixelRows.h"

#include <algorithm>

namespace {

// Writes each pixel of the picture once. The codes only move the cursor
// forward (right within a row, or up to a later row), so a pixel behind the
// cursor that no code wrote is never reached: it gets the first colour as
// the cursor passes it, and whatever the codes leave after their end gets
// it at the end.
class RleCanvas {
public:
    RleCanvas(TBitmap& picture, TPixel background)
        : picture_(picture)
        , background_(background)
        , width_(picture.Width())
        , height_(picture.Height())
        , line_(picture.ScanLine(height_ - 1)) {}

    // The row being written, its pixels before x are written (x < width).
    TPixel* At(int x) {
        if (x > done_) {
            FillPixels(line_ + done_, static_cast<std::size_t>(x - done_), background_);
        }
        return line_ + x;
    }
    void Wrote(int end) { done_ = end; }

    // Moves on to the row rows later (rows > 0); false once past the top.
    bool NextRow(int rows) {
        FillPixels(line_ + done_, static_cast<std::size_t>(width_ - done_), background_);
        const int skipped = std::min(rows, height_ - row_) - 1;
        // Rows bottom first: the skipped ones lie just above this one in
        // memory, in one block.
        if (skipped > 0) {
            FillPixels(picture_.ScanLine(height_ - 1 - row_ - skipped),
                       static_cast<std::size_t>(skipped) * static_cast<std::size_t>(width_),
                       background_);
        }
        row_ = std::min(row_ + rows, height_);
        done_ = 0;
        if (row_ >= height_) {
            return false;
        }
        line_ = picture_.ScanLine(height_ - 1 - row_);
        return true;
    }

    void Finish() {
        if (row_ < height_) {
            NextRow(height_ - row_);
        }
    }

private:
    TBitmap& picture_;
    TPixel background_;
    int width_;
    int height_;
    int row_ = 0;
    TPixel* line_;
    int done_ = 0;
};

} // namespace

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
    RleCanvas canvas(picture, palette[0]);

    const auto next = [&data, invalidMessage] {
        std::uint8_t byte = 0;
        if (!data.Next(byte)) {
            throw DecodeError(DecodeErrorKind::NotValid, invalidMessage);
        }
        return byte;
    };

    int x = 0; // may run past width: such pixels are dropped
    while (true) {
        const int count = next();
        const std::uint8_t code = next();
        if (count > 0) {
            const int shown = std::clamp(width - x, 0, count);
            if (shown > 0) {
                TPixel* out = canvas.At(x);
                if (!nibbles) {
                    FillPixels(out, static_cast<std::size_t>(shown), palette[code]);
                } else {
                    const TPixel pair[2] = {palette[code >> 4], palette[code & 15u]};
                    for (int i = 0; i < shown; ++i) {
                        out[i] = pair[i & 1];
                    }
                }
                canvas.Wrote(x + shown);
            }
            x = std::min(x + count, width);
            continue;
        }
        if (code == 1) {
            canvas.Finish();
            return;
        }
        if (code == 0 || code == 2) {
            int rows = 1;
            if (code == 0) {
                x = 0;
            } else {
                x = std::min(x + next(), width);
                rows = next();
            }
            if (rows > 0 && !canvas.NextRow(rows)) {
                return;
            }
            continue;
        }
        // A stored run of `code` pixels.
        const int bytes = nibbles ? (code + 1) / 2 : code;
        const int padded = bytes + bytes % 2;
        if (const std::uint8_t* stored =
                nibbles ? nullptr : data.Take(static_cast<std::size_t>(padded))) {
            const int shown = std::clamp(width - x, 0, static_cast<int>(code));
            if (shown > 0) {
                TPixel* out = canvas.At(x);
                for (int i = 0; i < shown; ++i) {
                    out[i] = palette[stored[i]];
                }
                canvas.Wrote(x + shown);
            }
            x = std::min(x + code, width);
            continue;
        }
        TPixel* out = x < width ? canvas.At(x) - x : nullptr; // the row, when any pixel shows
        for (int i = 0; i < bytes; ++i) {
            const std::uint8_t value = next();
            if (!nibbles) {
                if (x < width) {
                    out[x++] = palette[value];
                }
            } else {
                for (int half = 0; half < 2 && 2 * i + half < code; ++half) {
                    if (x < width) {
                        out[x++] = palette[half == 0 ? value >> 4 : value & 15u];
                    }
                }
            }
        }
        if (out != nullptr) {
            canvas.Wrote(x);
        }
        if (bytes % 2 != 0) {
            next();
        }
    }
}
