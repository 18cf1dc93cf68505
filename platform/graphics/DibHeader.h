#pragma once

#include "ByteSource.h"
#include "Limits.h"

#include <array>
#include <cstdint>

enum class DibCompression { Rgb, Rle8, Rle4, BitFields };

// The message for pictures beyond the size limit, whatever file holds them.
inline constexpr const char* TooLargeMessage = "Bitmap image is too large";

// Where a device-independent bitmap sits and how to report its faults: a
// BMP file names its pixel data's offset, an icon's pixels follow its colour
// table and its height counts the transparency mask too.
struct DibContext {
    bool Icon = false;
    const char* InvalidMessage = "Bitmap image is not valid";
    std::int64_t MaxPixels = MaxBitmapPixels;
};

// What the info header (and the colour masks after it) say about the picture.
struct DibHeader {
    int Width = 0;
    int Height = 0; // rows of the picture itself
    bool TopDown = false;
    int BitsPerPixel = 0;
    DibCompression Compression = DibCompression::Rgb;
    std::array<std::uint32_t, 3> Masks{}; // red, green, blue; 16 and 32 bits per pixel
    std::uint64_t PaletteOffset = 0;
    std::uint32_t PaletteEntrySize = 4; // 3 in the oldest (12-byte) header
    std::uint64_t PaletteEntries = 0;   // entries the header declares
    std::uint64_t TableEnd = 0;         // end of the colour table as declared
};

// Reads the info header at offset. Throws Exception with the context's
// message when it is impossible, and a more specific one for sizes beyond
// the limit or kinds of data this reader does not decode.
DibHeader ReadDibHeader(const ByteSource& source, std::uint64_t offset, const DibContext& context);
