#include "DibHeader.h"

#include "ByteReader.h"

#include <algorithm>

namespace {

constexpr std::uint32_t SizeOf(DibHeaderSize size) {
    return static_cast<std::uint32_t>(size);
}
constexpr std::uint32_t CodeOf(DibCompressionCode code) {
    return static_cast<std::uint32_t>(code);
}
constexpr std::uint32_t CodeOf(Os2CompressionCode code) {
    return static_cast<std::uint32_t>(code);
}

constexpr std::uint32_t LargestHeaderSize = SizeOf(DibHeaderSize::V5);

bool IsOs2Header(std::uint32_t size) {
    return size >= SizeOf(DibHeaderSize::Os2Short) && size <= SizeOf(DibHeaderSize::Os2) &&
           size != SizeOf(DibHeaderSize::Info) && size != SizeOf(DibHeaderSize::InfoWithMasks) &&
           size != SizeOf(DibHeaderSize::InfoWithAlphaMask);
}

bool IsKnownHeaderSize(std::uint32_t size) {
    return size == SizeOf(DibHeaderSize::Core) || size == SizeOf(DibHeaderSize::Info) ||
           size == SizeOf(DibHeaderSize::InfoWithMasks) ||
           size == SizeOf(DibHeaderSize::InfoWithAlphaMask) || IsOs2Header(size) ||
           size == SizeOf(DibHeaderSize::V4) || size == SizeOf(DibHeaderSize::V5);
}

// Field offsets inside the info headers.
constexpr std::size_t MasksField = 40;        // red, green, blue (and alpha) masks
constexpr std::size_t Os2RecordingField = 44; // 0: rows bottom first, the only order defined
constexpr std::size_t Os2EncodingField = 56;  // 0: the colour table holds RGB colours
constexpr std::size_t ColourSpaceField = 56;  // v4 and v5 headers
constexpr std::size_t IntentField = 108;      // v5
constexpr std::size_t ProfileDataField = 112; // v5: from the info header's start
constexpr std::size_t ProfileSizeField = 116;
constexpr std::uint32_t EmbeddedProfile = 0x4D424544; // "MBED"

// The bytes of masks that follow a 40-byte header: red, green, blue, and
// alpha for code 6.
constexpr std::uint64_t MaskBytes = 12;
constexpr std::uint64_t AlphaMaskBytes = 16;

constexpr std::array<std::uint32_t, 3> Default16Masks{0x7C00, 0x03E0, 0x001F}; // 5-5-5

// The compression a code names under this header. A 40-byte header is
// shared by both systems: OS/2's Huffman only makes sense at 1 bit per pixel
// and its RLE24 at 24 (Windows JPEG data says 0 there), which tells them apart.
DibCompression CompressionOf(std::uint32_t code, std::uint32_t headerSize, int bits,
                             const DibContext& context) {
    const bool os2 = IsOs2Header(headerSize);
    if (code == CodeOf(DibCompressionCode::Rgb)) {
        return DibCompression::Rgb;
    }
    if (code == CodeOf(DibCompressionCode::Rle8)) {
        return DibCompression::Rle8;
    }
    if (code == CodeOf(DibCompressionCode::Rle4)) {
        return DibCompression::Rle4;
    }
    if (code == CodeOf(Os2CompressionCode::Huffman1D) &&
        (os2 || (headerSize == SizeOf(DibHeaderSize::Info) && bits == 1))) {
        return DibCompression::Huffman1D;
    }
    if (code == CodeOf(Os2CompressionCode::Rle24) &&
        (os2 || (headerSize == SizeOf(DibHeaderSize::Info) && bits == 24))) {
        return DibCompression::Rle24;
    }
    if (!os2 && (code == CodeOf(DibCompressionCode::BitFields) ||
                 code == CodeOf(DibCompressionCode::AlphaBitFields))) {
        return DibCompression::BitFields;
    }
    if (!os2 && code == CodeOf(DibCompressionCode::Jpeg)) {
        return DibCompression::Jpeg;
    }
    if (!os2 && code == CodeOf(DibCompressionCode::Png)) {
        return DibCompression::Png;
    }
    throw context.Invalid();
}

// The depths each way of storing pixels allows. Embedded JPEG and PNG data
// carries its own depth; the header's is not looked at.
bool FitsCompression(DibCompression compression, int bits) {
    switch (compression) {
    case DibCompression::Rgb:
        return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
               bits == 32 || bits == 64;
    case DibCompression::Rle8:
        return bits == 8;
    case DibCompression::Rle4:
        return bits == 4;
    case DibCompression::Rle24:
        return bits == 24;
    case DibCompression::Huffman1D:
        return bits == 1;
    case DibCompression::BitFields:
        return bits == 16 || bits == 32;
    case DibCompression::Jpeg:
    case DibCompression::Png:
        return true;
    }
    return false;
}

bool IsRunCoded(DibCompression compression) {
    return compression == DibCompression::Rle8 || compression == DibCompression::Rle4 ||
           compression == DibCompression::Rle24 || compression == DibCompression::Huffman1D;
}

} // namespace

DibHeader ReadDibHeader(const ByteSource& source, std::uint64_t offset, const DibContext& context) {
    std::array<std::uint8_t, LargestHeaderSize> bytes{};
    if (!source.Read(offset, std::span(bytes.data(), 4))) {
        throw context.Invalid();
    }
    const std::uint32_t size = ByteReader(bytes).U32(0);
    if (!IsKnownHeaderSize(size) || !source.Read(offset, std::span(bytes.data(), size))) {
        throw context.Invalid();
    }
    const ByteReader field(std::span(bytes.data(), size));

    DibHeader header;
    header.Size = size;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    if (size == SizeOf(DibHeaderSize::Core)) {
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
    // is not checked. Of the OS/2 fields, units, halftoning and the
    // application's identifier do not change the pixels either; the row
    // order and the colour encoding do, and each has one defined value.
    if (IsOs2Header(size) &&
        (field.U16(Os2RecordingField) != 0 || field.U32(Os2EncodingField) != 0)) {
        throw context.Invalid();
    }

    // The compression decides which depths are possible, so it is read
    // first: JPEG and PNG data leave the depth 0.
    header.Compression = CompressionOf(compression, size, header.BitsPerPixel, context);
    if (!FitsCompression(header.Compression, header.BitsPerPixel)) {
        throw context.Invalid();
    }

    std::uint64_t maskBytes = 0;
    if (header.Compression == DibCompression::BitFields) {
        // The 40-byte header keeps its masks just after it; later headers
        // hold them in their own fields at the same place.
        std::array<std::uint8_t, MaskBytes> maskField{};
        if (size == SizeOf(DibHeaderSize::Info)) {
            maskBytes = compression == CodeOf(DibCompressionCode::AlphaBitFields) ? AlphaMaskBytes
                                                                                  : MaskBytes;
            if (!source.Read(offset + size, maskField)) {
                throw context.Invalid();
            }
        } else {
            std::copy_n(bytes.begin() + MasksField, MaskBytes, maskField.begin());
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
        if (context.Icon || IsRunCoded(header.Compression)) {
            throw context.Invalid();
        }
        header.TopDown = true;
        height = -height;
    }
    if (context.Icon) {
        height /= 2;
    }
    if (width <= 0 || height <= 0) {
        throw context.Invalid();
    }
    if (!FitsBitmapLimits(width, height) || width * height > context.MaxPixels) {
        throw TooLargeError();
    }
    header.Width = static_cast<int>(width);
    header.Height = static_cast<int>(height);

    // The colour table: for up to 8 bits per pixel, as many entries as the
    // header says or else all the depth allows; for deeper pixels an
    // optional table that only icons need to skip.
    header.PaletteOffset = offset + size + maskBytes;
    if (header.BitsPerPixel >= 1 && header.BitsPerPixel <= 8) {
        header.PaletteEntries = colorsUsed != 0 && size != SizeOf(DibHeaderSize::Core)
                                    ? colorsUsed
                                    : std::uint64_t{1} << header.BitsPerPixel;
    } else {
        header.PaletteEntries = colorsUsed;
    }
    header.TableEnd = header.PaletteOffset + header.PaletteEntries * header.PaletteEntrySize;

    // A profile linked by file name is never opened: such pictures read as
    // sRGB, as do those whose profile lies outside the file.
    if (size == SizeOf(DibHeaderSize::V5) && field.U32(ColourSpaceField) == EmbeddedProfile) {
        header.ProfileOffset = offset + field.U32(ProfileDataField);
        header.ProfileSize = field.U32(ProfileSizeField);
        header.Intent = field.U32(IntentField);
    }
    return header;
}
