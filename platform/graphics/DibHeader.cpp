#include "DibHeader.h"

#include "ByteReader.h"
#include "Exception.h"

#include <algorithm>

namespace {

// Header sizes: 12 is the oldest "core" header (16-bit sizes, 3-byte palette
// entries); 40 and its successors 52, 56, 108, 124 add fields at the end;
// the OS/2 2.x header is 16 to 64 bytes, fields it leaves out being zero.
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t LargestHeaderSize = 124;

bool IsKnownHeaderSize(std::uint32_t size) {
    return size == CoreHeaderSize || (size >= 16 && size <= 64) || size == 108 ||
           size == LargestHeaderSize;
}

bool IsOs2Header(std::uint32_t size) {
    return size >= 16 && size <= 64 && size != 40 && size != 52 && size != 56;
}

bool IsKnownDepth(int bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

constexpr std::array<std::uint32_t, 3> Default16Masks{0x7C00, 0x03E0, 0x001F}; // 5-5-5
constexpr std::array<std::uint32_t, 3> Default32Masks{0xFF0000, 0x00FF00, 0x0000FF};

} // namespace

DibHeader ReadDibHeader(const ByteSource& source, std::uint64_t offset, const DibContext& context) {
    const auto invalid = [&context] {
        return Exception(context.InvalidMessage);
    };

    std::array<std::uint8_t, LargestHeaderSize> bytes{};
    if (!source.Read(offset, std::span(bytes.data(), 4))) {
        throw invalid();
    }
    const std::uint32_t size = ByteReader(bytes).U32(0);
    if (!IsKnownHeaderSize(size) || !source.Read(offset, std::span(bytes.data(), size))) {
        throw invalid();
    }
    const ByteReader field(std::span(bytes.data(), size));

    DibHeader header;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    if (size == CoreHeaderSize) {
        width = field.U16(4);
        height = field.U16(6);
        header.BitsPerPixel = field.U16(10);
        header.PaletteEntrySize = 3;
    } else {
        width = field.I32(4);
        height = field.I32(8);
        header.BitsPerPixel = field.U16(14);
        compression = field.U32(16);
        colorsUsed = field.U32(32);
    }
    // The plane count (always 1 in practice) has no bearing on the pixels and
    // is not checked.

    if (!IsKnownDepth(header.BitsPerPixel)) {
        throw invalid();
    }
    // Compression codes: 0 none, 1 RLE8, 2 RLE4, 3 bit fields (in OS/2 2.x
    // headers: Huffman), 4 JPEG (OS/2: RLE24), 5 PNG, 6 bit fields with alpha.
    std::uint64_t maskBytes = 0;
    switch (compression) {
    case 0:
        header.Compression = DibCompression::Rgb;
        break;
    case 1:
        header.Compression = DibCompression::Rle8;
        break;
    case 2:
        header.Compression = DibCompression::Rle4;
        break;
    case 3:
    case 6:
        if (IsOs2Header(size)) {
            throw Exception("Bitmap compression is not supported");
        }
        header.Compression = DibCompression::BitFields;
        // The 40-byte header keeps its masks just after it; later headers
        // hold them in their own fields at the same place.
        if (size == 40) {
            maskBytes = compression == 6 ? 16 : 12;
        }
        break;
    case 4:
    case 5:
        if (IsOs2Header(size)) {
            throw Exception("Bitmap compression is not supported");
        }
        throw Exception("Compressed JPEG or PNG bitmaps are not supported");
    default:
        throw invalid();
    }
    if ((header.Compression == DibCompression::Rle8 && header.BitsPerPixel != 8) ||
        (header.Compression == DibCompression::Rle4 && header.BitsPerPixel != 4) ||
        (header.Compression == DibCompression::BitFields && header.BitsPerPixel != 16 &&
         header.BitsPerPixel != 32)) {
        throw invalid();
    }

    if (header.Compression == DibCompression::BitFields) {
        std::array<std::uint8_t, 12> maskField{};
        if (maskBytes != 0) {
            if (!source.Read(offset + size, maskField)) {
                throw invalid();
            }
        } else {
            std::copy_n(bytes.begin() + 40, 12, maskField.begin());
        }
        const ByteReader masks(maskField);
        header.Masks = {masks.U32(0), masks.U32(4), masks.U32(8)};
    } else if (header.BitsPerPixel == 16) {
        header.Masks = Default16Masks;
    } else if (header.BitsPerPixel == 32) {
        header.Masks = Default32Masks;
    }

    // A negative height marks rows stored top first; run-length data is
    // always stored bottom first. An icon's height counts its colour rows and
    // its transparency mask rows.
    if (height < 0) {
        if (context.Icon || header.Compression == DibCompression::Rle8 ||
            header.Compression == DibCompression::Rle4) {
            throw invalid();
        }
        header.TopDown = true;
        height = -height;
    }
    if (context.Icon) {
        height /= 2;
    }
    if (width <= 0 || height <= 0) {
        throw invalid();
    }
    if (!FitsBitmapLimits(width, height) || width * height > context.MaxPixels) {
        throw Exception(TooLargeMessage);
    }
    header.Width = static_cast<int>(width);
    header.Height = static_cast<int>(height);

    // The colour table: for up to 8 bits per pixel, as many entries as the
    // header says or else all the depth allows; for deeper pixels an
    // optional table that only icons need to skip.
    header.PaletteOffset = offset + size + maskBytes;
    if (header.BitsPerPixel <= 8) {
        header.PaletteEntries = colorsUsed != 0 && size != CoreHeaderSize
                                    ? colorsUsed
                                    : std::uint64_t{1} << header.BitsPerPixel;
    } else {
        header.PaletteEntries = colorsUsed;
    }
    header.TableEnd = header.PaletteOffset + header.PaletteEntries * header.PaletteEntrySize;
    return header;
}
