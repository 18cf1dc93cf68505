#include "DibDecoder.h"

#include "ByteReader.h"
#include "ColourProfile.h"
#include "DibHuffman.h"
#include "DibPixelFormat.h"
#include "DibRle.h"
#include "JpegImage.h"
#include "PngImage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Rows are read this many bytes at a time (whole rows when they fit), so a
// decode holds the picture plus a small buffer, never the whole file.
constexpr std::uint64_t ChunkBytes = std::uint64_t{128} * 1024;

// The colour table entries present before the pixel data; a table shorter
// than the depth allows leaves the other indices black.
std::vector<TPixel> ReadPalette(const ByteSource& source, const DibHeader& header,
                                std::uint64_t pixelOffset, const DibContext& context) {
    if (header.BitsPerPixel > 8) {
        return {};
    }
    const std::uint64_t room = (pixelOffset - header.PaletteOffset) / header.PaletteEntrySize;
    const std::uint64_t count =
        std::min({header.PaletteEntries, std::uint64_t{1} << header.BitsPerPixel, room});
    std::vector<std::uint8_t> bytes(count * header.PaletteEntrySize);
    if (!source.Read(header.PaletteOffset, bytes)) {
        throw context.Invalid();
    }
    const ByteReader entry(bytes);
    std::vector<TPixel> palette(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * header.PaletteEntrySize; // blue, green, red[, unused]
        palette[i] = PixelOf(entry.U8(at + 2), entry.U8(at + 1), entry.U8(at));
    }
    return palette;
}

// One stored row of uncompressed pixels: the bytes its pixels fill, and the
// distance to the next row (rows pad to 4 bytes). The sizes stay far inside
// 64 bits: width is at most 2^20.
struct RowSize {
    std::uint64_t Bytes = 0;
    std::uint64_t Stride = 0;
};

RowSize RowSizeOf(const DibHeader& header) {
    const std::uint64_t bits =
        static_cast<std::uint64_t>(header.Width) * static_cast<std::uint64_t>(header.BitsPerPixel);
    return {.Bytes = (bits + 7) / 8, .Stride = (bits + 31) / 32 * 4};
}

void DecodeRows(const ByteSource& source, const DibHeader& header, std::uint64_t pixelOffset,
                const DibPixelFormat& format, TBitmap& picture, const DibContext& context) {
    const auto bits = static_cast<std::uint64_t>(header.BitsPerPixel);
    const auto width = static_cast<std::uint64_t>(header.Width);
    const auto [rowBytes, stride] = RowSizeOf(header);
    const int height = header.Height;
    const auto outRow = [&](int row) {
        return header.TopDown ? row : height - 1 - row;
    };
    const auto fail = [&context] {
        return context.Invalid();
    };

    // Bytes already in memory are converted where they lie.
    const std::uint8_t* direct =
        source.Direct(pixelOffset, stride * static_cast<std::uint64_t>(height - 1) + rowBytes);
    if (direct != nullptr) {
        for (int row = 0; row < height; ++row) {
            format.Convert(direct + stride * static_cast<std::uint64_t>(row),
                           picture.ScanLine(outRow(row)), header.Width);
        }
        return;
    }

    if (stride <= ChunkBytes) {
        const auto rowsPerChunk = static_cast<int>(ChunkBytes / stride);
        const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(
            std::min<std::uint64_t>(ChunkBytes, stride * static_cast<std::uint64_t>(height))));
        for (int first = 0; first < height; first += rowsPerChunk) {
            const int rows = std::min(rowsPerChunk, height - first);
            // The last row's padding may be missing from the file.
            const std::uint64_t bytes = stride * static_cast<std::uint64_t>(rows - 1) + rowBytes;
            const std::uint64_t at = pixelOffset + stride * static_cast<std::uint64_t>(first);
            if (!source.Read(at, std::span(buffer.get(), static_cast<std::size_t>(bytes)))) {
                throw fail();
            }
            for (int r = 0; r < rows; ++r) {
                format.Convert(buffer.get() + stride * static_cast<std::uint64_t>(r),
                               picture.ScanLine(outRow(first + r)), header.Width);
            }
        }
        return;
    }

    // Rows longer than a chunk go in pieces of whole bytes: a multiple of 8
    // pixels always starts on a byte boundary.
    const std::uint64_t piecePixels = ChunkBytes * 8 / bits / 8 * 8;
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(ChunkBytes);
    for (int row = 0; row < height; ++row) {
        TPixel* line = picture.ScanLine(outRow(row));
        for (std::uint64_t x = 0; x < width; x += piecePixels) {
            const std::uint64_t count = std::min(piecePixels, width - x);
            const std::uint64_t at =
                pixelOffset + stride * static_cast<std::uint64_t>(row) + x * bits / 8;
            const std::uint64_t bytes = (count * bits + 7) / 8;
            if (!source.Read(at, std::span(buffer.get(), static_cast<std::size_t>(bytes)))) {
                throw fail();
            }
            format.Convert(buffer.get(), line + x, static_cast<int>(count));
        }
    }
}

// The pixels, and the profile a JPEG or PNG stream carries.
ProfiledPicture DecodePixels(const ByteSource& source, const DibHeader& header,
                             const DibLocation& where, const DibContext& context) {
    const std::uint64_t end = std::min(where.End, source.Size());
    const std::uint64_t pixelOffset = where.PixelOffset.value_or(header.TableEnd);
    // Pixel data may not start inside the headers; whatever lies between the
    // colour table and the pixels is skipped.
    if (pixelOffset < header.PaletteOffset || pixelOffset > end) {
        throw context.Invalid();
    }

    // Code 4 in a 40-byte header is JPEG for Windows and RLE24 for OS/2; the
    // data's first bytes tell which.
    if (header.Compression == DibCompression::Jpeg ||
        (header.Compression == DibCompression::Rle24 &&
         header.Size == static_cast<std::uint32_t>(DibHeaderSize::Info) &&
         StartsJpeg(source, pixelOffset, end))) {
        return DecodeJpeg(source, pixelOffset, end, header.Width, header.Height, context);
    }
    if (header.Compression == DibCompression::Png) {
        return DecodePng(source, pixelOffset, end,
                         PngFacts{.Width = header.Width, .Height = header.Height}, context);
    }
    if (header.Compression == DibCompression::Rle24) {
        TBitmap picture = TBitmap::Uninitialized(header.Width, header.Height);
        ByteStream data(source, pixelOffset, end);
        DecodeRle24(data, picture, context);
        return {.Picture = std::move(picture)};
    }

    const std::vector<TPixel> palette = ReadPalette(source, header, pixelOffset, context);
    const DibPixelFormat format(header, palette);

    if (header.Compression == DibCompression::Rle8 || header.Compression == DibCompression::Rle4) {
        TBitmap picture = TBitmap::Uninitialized(header.Width, header.Height);
        ByteStream data(source, pixelOffset, end);
        DecodeRle(data, header, format.Palette(), picture, context);
        return {.Picture = std::move(picture)};
    }
    if (header.Compression == DibCompression::Huffman1D) {
        TBitmap picture = TBitmap::Uninitialized(header.Width, header.Height);
        DecodeHuffman1D(source, pixelOffset, end, format.Palette(), picture, context);
        return {.Picture = std::move(picture)};
    }

    // Refuse short pixel data before allocating anything for it; the last
    // row's padding may be missing. Height too is at most 2^20.
    const RowSize row = RowSizeOf(header);
    const std::uint64_t needed =
        row.Stride * static_cast<std::uint64_t>(header.Height - 1) + row.Bytes;
    if (needed > end - pixelOffset) {
        throw context.Invalid();
    }
    TBitmap picture = TBitmap::Uninitialized(header.Width, header.Height);
    DecodeRows(source, header, pixelOffset, format, picture, context);
    return {.Picture = std::move(picture)};
}

} // namespace

TBitmap DecodeDib(const ByteSource& source, const DibHeader& header, const DibLocation& where,
                  const DibContext& context) {
    ProfiledPicture decoded = DecodePixels(source, header, where, context);
    // A JPEG or PNG stream's own profile describes the pixels it holds, so
    // it comes first; the header's is used when the stream carries none that
    // can be used. Never both: the colours are converted once.
    if (!ApplyProfile(decoded.Profile, header.Intent, decoded.Picture) && header.ProfileSize != 0) {
        ApplyProfile(ReadEmbeddedProfile(source, header.ProfileOffset, header.ProfileSize),
                     header.Intent, decoded.Picture);
    }
    return std::move(decoded.Picture);
}

TBitmap DecodeDib(const ByteSource& source, const DibLocation& where, const DibContext& context) {
    return DecodeDib(source, ReadDibHeader(source, where.HeaderOffset, context), where, context);
}
