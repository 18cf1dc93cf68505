#include "IcoReader.h"

#include "ByteReader.h"
#include "DibDecoder.h"
#include "Exception.h"
#include "FileSource.h"

#include <array>
#include <optional>

namespace {

// An icon file: a 6-byte header (0, type 1, image count), then one 16-byte
// directory entry per image, whose last two fields are the image's byte
// count and offset. Each image is a bitmap's info header, colour table,
// colour rows and transparency mask rows, or a whole PNG file.
constexpr std::uint64_t IconHeaderSize = 6;
constexpr std::uint64_t EntrySize = 16;
constexpr std::array<std::uint8_t, 4> PngSignature{0x89, 'P', 'N', 'G'};

struct Candidate {
    DibHeader Header;
    DibLocation Where;
};

TBitmap DecodeIcoSource(const ByteSource& source, std::int64_t maxPixels) {
    const DibContext context{
        .Icon = true, .InvalidMessage = "Icon image is not valid", .MaxPixels = maxPixels};
    std::array<std::uint8_t, IconHeaderSize> head{};
    if (!source.Read(0, head)) {
        throw Exception(context.InvalidMessage);
    }
    const ByteReader header(head);
    const std::uint16_t count = header.U16(4);
    if (header.U16(0) != 0 || header.U16(2) != 1 || count == 0) {
        throw Exception(context.InvalidMessage);
    }

    // The directory's own size and depth fields are often wrong, so images
    // are ranked by their bitmap headers. An entry whose bytes lie outside
    // the file, or whose header cannot be read, is passed over; PNG images
    // are not decoded.
    std::optional<Candidate> best;
    bool sawPng = false;
    bool sawTooLarge = false;
    for (std::uint64_t i = 0; i < count; ++i) {
        // One entry at a time: the directory may be up to a megabyte long.
        std::array<std::uint8_t, EntrySize> bytes{};
        if (!source.Read(IconHeaderSize + i * EntrySize, bytes)) {
            throw Exception(context.InvalidMessage);
        }
        const ByteReader entry(bytes);
        const std::uint64_t size = entry.U32(8);
        const std::uint64_t offset = entry.U32(12);
        if (offset > source.Size() || size > source.Size() - offset) {
            continue;
        }
        std::array<std::uint8_t, 4> magic{};
        if (size >= magic.size() && source.Read(offset, magic) && magic == PngSignature) {
            sawPng = true;
            continue;
        }
        try {
            Candidate c{
                ReadDibHeader(source, offset, context),
                DibLocation{.HeaderOffset = offset, .PixelOffset = {}, .End = offset + size}};
            const auto area = [](const DibHeader& h) {
                return std::int64_t{h.Width} * h.Height;
            };
            if (!best || area(c.Header) > area(best->Header) ||
                (area(c.Header) == area(best->Header) &&
                 c.Header.BitsPerPixel > best->Header.BitsPerPixel)) {
                best = c;
            }
        } catch (const Exception& e) {
            sawTooLarge = sawTooLarge || e.Message() == TooLargeMessage;
        }
    }
    if (!best) {
        if (sawPng) {
            throw Exception("PNG-compressed icons are not supported");
        }
        throw Exception(sawTooLarge ? TooLargeMessage : context.InvalidMessage);
    }
    return DecodeDib(source, best->Header, best->Where, context);
}

} // namespace

TBitmap LoadIcoFile(const std::string& path) {
    const FileSource file(path);
    return DecodeIcoSource(file, MaxBitmapPixels);
}

TBitmap DecodeIco(std::span<const std::uint8_t> file, std::int64_t maxPixels) {
    return DecodeIcoSource(MemorySource(file), maxPixels);
}
