#include "DibRle.h"

#include "PixelRows.h"

#include <algorithm>

namespace {

// Writes each pixel of the picture once. The codes only move the cursor
// forward (right within a row, or up to a later row), so a pixel behind the
// cursor that no code wrote is never reached: it gets the background as the
// cursor passes it, and whatever the codes leave after their end gets it at
// the end.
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

// How each kind of run-length data stores a pixel. RunBytes is the size of
// a run's colour (the code's second byte and those after it); Run writes
// count pixels of a run; StoredBytes is the size of count stored pixels and
// Stored converts the first count of them.
struct Rle8Pixels {
    const std::array<TPixel, 256>& Palette;
    static constexpr int RunBytes = 1;

    void Run(const std::uint8_t* colour, TPixel* out, int count) const {
        FillPixels(out, static_cast<std::size_t>(count), Palette[colour[0]]);
    }
    static int StoredBytes(int count) { return count; }
    void Stored(const std::uint8_t* bytes, TPixel* out, int count) const {
        for (int i = 0; i < count; ++i) {
            out[i] = Palette[bytes[i]];
        }
    }
};

// Two pixels a byte, the high nibble first; a run alternates the two.
struct Rle4Pixels {
    const std::array<TPixel, 256>& Palette;
    static constexpr int RunBytes = 1;

    void Run(const std::uint8_t* colour, TPixel* out, int count) const {
        const TPixel pair[2] = {Palette[colour[0] >> 4], Palette[colour[0] & 15u]};
        for (int i = 0; i < count; ++i) {
            out[i] = pair[i & 1];
        }
    }
    static int StoredBytes(int count) { return (count + 1) / 2; }
    void Stored(const std::uint8_t* bytes, TPixel* out, int count) const {
        for (int i = 0; i < count; ++i) {
            const std::uint8_t pair = bytes[i / 2];
            out[i] = Palette[(i & 1) == 0 ? pair >> 4 : pair & 15u];
        }
    }
};

// Blue, green, red: the colour itself.
struct Rle24Pixels {
    static constexpr int RunBytes = 3;

    static void Run(const std::uint8_t* colour, TPixel* out, int count) {
        FillPixels(out, static_cast<std::size_t>(count), PixelOf(colour[2], colour[1], colour[0]));
    }
    static int StoredBytes(int count) { return count * 3; }
    static void Stored(const std::uint8_t* bytes, TPixel* out, int count) {
        OpaqueFromBgr(bytes, out, static_cast<std::size_t>(count));
    }
};

// The largest stored run: 255 pixels of 3 bytes, and its padding byte.
constexpr std::size_t MaxStoredBytes = 255 * 3 + 1;

// The data is a series of two-byte codes, rows bottom first:
//   n > 0, c      a run of n pixels of colour c (RLE4: the two nibbles of c
//                 alternate, high one first; RLE24: c is the blue byte of
//                 a blue, green, red colour);
//   0, 0          end of line;   0, 1  end of bitmap;
//   0, 2, dx, dy  move the cursor right by dx and up by dy rows;
//   0, n >= 3     n pixels stored as they are (two a byte in RLE4, three
//                 bytes each in RLE24), padded to an even byte count.
// Data that ends before its end of bitmap is refused. Where the format
// leaves the outcome open, this reader decides: what the codes never reach
// (skipped by a move, or left after the end) keeps the background, the
// first palette colour as if index 0 had been stored there (black in
// RLE24); pixels beyond a row's right end are dropped, not wrapped to the
// next row; and the codes end once the cursor leaves the top of the
// picture, whatever follows.
template <class Pixels>
void DecodeRuns(ByteStream& data, const Pixels& pixels, TPixel background, TBitmap& picture,
                const DibContext& context) {
    const int width = picture.Width();
    RleCanvas canvas(picture, background);

    const auto next = [&data, &context] {
        std::uint8_t byte = 0;
        if (!data.Next(byte)) {
            throw context.Invalid();
        }
        return byte;
    };

    int x = 0; // may run past width: such pixels are dropped
    std::array<std::uint8_t, MaxStoredBytes> copy{};
    while (true) {
        const int count = next();
        const std::uint8_t code = next();
        if (count > 0) {
            std::array<std::uint8_t, Pixels::RunBytes> colour{code};
            for (std::size_t i = 1; i < colour.size(); ++i) {
                colour[i] = next();
            }
            const int shown = std::clamp(width - x, 0, count);
            if (shown > 0) {
                pixels.Run(colour.data(), canvas.At(x), shown);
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
        // A stored run of `code` pixels, read where it lies when the stream
        // has it at hand.
        const auto bytes = static_cast<std::size_t>(Pixels::StoredBytes(code));
        const std::size_t padded = bytes + bytes % 2;
        const std::uint8_t* stored = data.Take(padded);
        if (stored == nullptr) {
            for (std::size_t i = 0; i < padded; ++i) {
                copy[i] = next();
            }
            stored = copy.data();
        }
        const int shown = std::clamp(width - x, 0, static_cast<int>(code));
        if (shown > 0) {
            pixels.Stored(stored, canvas.At(x), shown);
            canvas.Wrote(x + shown);
        }
        x = std::min(x + code, width);
    }
}

} // namespace

void DecodeRle(ByteStream& data, const DibHeader& header, const std::array<TPixel, 256>& palette,
               TBitmap& picture, const DibContext& context) {
    if (header.Compression == DibCompression::Rle4) {
        DecodeRuns(data, Rle4Pixels{palette}, palette[0], picture, context);
    } else {
        DecodeRuns(data, Rle8Pixels{palette}, palette[0], picture, context);
    }
}

void DecodeRle24(ByteStream& data, TBitmap& picture, const DibContext& context) {
    DecodeRuns(data, Rle24Pixels{}, PixelOf(0, 0, 0), picture, context);
}
