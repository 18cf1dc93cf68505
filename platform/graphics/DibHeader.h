#pragma once

#include "ByteSource.h"
#include "DecodeError.h"
#include "Limits.h"

#include <array>
#include <cstdint>

// Info header sizes, as their first field stores them. 12 is the oldest
// "core" header (16-bit sizes, 3-byte palette entries); 40 and its
// successors add fields at the end; the OS/2 2.x header is 16 to 64 bytes,
// the fields it leaves out being zero.
enum class DibHeaderSize : std::uint32_t {
    Core = 12,
    Os2Short = 16,
    Info = 40,
    InfoWithMasks = 52,
    InfoWithAlphaMask = 56,
    Os2 = 64,
    V4 = 108,
    V5 = 124,
};

// Compression codes as stored. The OS/2 2.x header gives 3 and 4 other
// meanings than the Windows headers do.
enum class DibCompressionCode : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3, // OS/2: Huffman1D
    Jpeg = 4,      // OS/2: Rle24
    Png = 5,
    AlphaBitFields = 6,
};
enum class Os2CompressionCode : std::uint32_t {
    Huffman1D = 3,
    Rle24 = 4,
};

// How the pixel data is stored, whatever code the header used for it.
enum class DibCompression { Rgb, Rle8, Rle4, Rle24, Huffman1D, BitFields, Jpeg, Png };

// Where a device-independent bitmap sits and how to report its faults: a
// BMP file names its pixel data's offset, an icon's pixels follow its colour
// table and its height counts the transparency mask too.
struct DibContext {
    bool Icon = false;
    const char* InvalidMessage = "Bitmap image is not valid";
    std::int64_t MaxPixels = MaxBitmapPixels;

    DecodeError Invalid() const { return {DecodeErrorKind::NotValid, InvalidMessage}; }
};

// The masks of 32-bit pixels that name none: plain blue, green, red bytes.
inline constexpr std::array<std::uint32_t, 3> Default32Masks{0xFF0000, 0x00FF00, 0x0000FF};

// What the info header (and the colour masks after it) say about the picture.
struct DibHeader {
    std::uint32_t Size = 0; // of the info header, as stored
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
    // An embedded colour profile (v5 header): where it lies in the source and
    // its size; 0 when the picture is plain sRGB.
    std::uint64_t ProfileOffset = 0;
    std::uint32_t ProfileSize = 0;
    std::uint32_t Intent = 0; // how its colours are to be matched
};

// Reads the info header at offset. Throws DecodeError with the context's
// message when it is impossible, and a more specific one for sizes beyond
// the limit or kinds of data this reader does not decode.
DibHeader ReadDibHeader(const ByteSource& source, std::uint64_t offset, const DibContext& context);
