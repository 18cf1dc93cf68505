#pragma once

// Builds BMP and icon files in memory, for tests, the benchmark and the
// fuzzer's seed corpus. It writes what it is told, including nonsense, so a
// test can build exactly the broken file it needs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bmpwriter {

using Bytes = std::vector<std::uint8_t>;

// How the file is laid out. Header sizes: 12 (core), 16..64 other than
// 40/52/56 (OS/2 2.x), 40, 52, 56, 108, 124.
struct BmpLayout {
    std::uint32_t HeaderSize = 40;
    std::uint16_t BitsPerPixel = 24;
    // 0 none, 1 RLE8, 2 RLE4, 3 bit fields (OS/2: Huffman), 4 JPEG (OS/2:
    // RLE24), 5 PNG, 6 bit fields with alpha
    std::uint32_t Compression = 0;
    bool TopDown = false;                 // written as a negative height
    std::vector<std::uint32_t> Palette;   // 0x00RRGGBB
    std::uint32_t ColorsUsed = 0;         // the header field exactly as written
    std::array<std::uint32_t, 4> Masks{}; // red, green, blue, alpha
    std::size_t Gap = 0;                  // filler bytes between colour table and pixels
    // 108- and 124-byte headers: the colour space ("sRGB" when 0), and for
    // 124 bytes the intent and a profile (or a linked profile's file name)
    // written after the pixels.
    std::uint32_t ColourSpace = 0;
    std::uint32_t Intent = 0;
    Bytes Profile;
};

// The values a file stores per pixel (palette indices or packed colour
// words, low bits used), rows top first.
struct StoredPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Values;
};

// Rows in file order, each padded to 4 bytes.
Bytes PackRows(const StoredPixels& pixels, int bitsPerPixel, bool topDown);

// 64-bit pixel rows in file order (each 8 bytes, little-endian, so rows
// need no padding); values rows top first.
Bytes PackRows64(const std::vector<std::uint64_t>& values, int width, int height, bool topDown);

// Run-length codes (rows bottom first, an end of line after each row but the
// last, which ends with end of bitmap). nibbles selects RLE4.
Bytes EncodeRle(const StoredPixels& pixels, bool nibbles);

// The info header alone, heightField as the file should say it.
Bytes InfoHeader(const BmpLayout& layout, int width, std::int64_t heightField,
                 std::uint32_t imageBytes);

// Everything after the file header up to the pixels: info header, masks a
// 40-byte header needs, colour table, gap.
Bytes HeadersAndTable(const BmpLayout& layout, int width, std::int64_t heightField,
                      std::uint32_t imageBytes);

// A whole BMP file around pixel data already encoded.
Bytes WriteBmp(const BmpLayout& layout, int width, int height, std::span<const std::uint8_t> data);

// Encodes pixels as the layout says (packed rows or run-length codes).
Bytes EncodeBmp(const BmpLayout& layout, const StoredPixels& pixels);

// One icon image: info header with doubled height, table, colour rows and an
// empty transparency mask.
Bytes EncodeIconImage(const BmpLayout& layout, const StoredPixels& pixels);

// An icon file holding the images in this order (directory fields filled in
// from nothing: the reader must not trust them).
Bytes WriteIco(const std::vector<Bytes>& images);

void PutLe16(Bytes& out, std::size_t at, std::uint16_t v);
void PutLe32(Bytes& out, std::size_t at, std::uint32_t v);

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace bmpwriter
