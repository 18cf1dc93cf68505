#include "IcoReader.h"

#include "ByteReader.h"
#include "DibDecoder.h"
#include "FileSource.h"
#include "PngImage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// An icon file: a 6-byte header (0, type 1, image count), then one 16-byte
// directory entry per image, whose last two fields are the image's byte
// count and offset. Each image is a bitmap's info header, colour table,
// colour rows and transparency mask rows, or a whole PNG file.
constexpr std::uint64_t IconHeaderSize = 6;
constexpr std::uint64_t EntrySize = 16;
constexpr std::array<std::uint8_t, 4> PngSignature{0x89, 'P', 'N', 'G'};

// One image the file offers: a bitmap (its header read) or a PNG stream.
struct Candidate {
    std::int64_t Area = 0;
    int BitsPerPixel = 0;
    bool Png = false;
    DibHeader Header;
    DibLocation Where;
};

// Larger first, then deeper.
bool RanksAbove(const Candidate& a, const Candidate& b) {
    return a.Area != b.Area ? a.Area > b.Area : a.BitsPerPixel > b.BitsPerPixel;
}

TBitmap DecodeCandidate(const ByteSource& source, const Candidate& c, const DibContext& context) {
    if (c.Png) {
        ProfiledPicture png =
            DecodePng(source, c.Where.HeaderOffset, c.Where.End, std::nullopt, context);
        ApplyProfile(png.Profile, static_cast<std::uint32_t>(DibIntent::Images), png.Picture);
        return std::move(png.Picture);
    }
    return DecodeDib(source, c.Header, c.Where, context);
}

} // namespace

TBitmap DecodeIco(const ByteSource& source, std::int64_t maxPixels) {
    const DibContext context{
        .Icon = true, .InvalidMessage = "Icon image is not valid", .MaxPixels = maxPixels};
    std::array<std::uint8_t, IconHeaderSize> head{};
    if (!source.Read(0, head)) {
        throw context.Invalid();
    }
    const ByteReader header(head);
    const std::uint16_t count = header.U16(4);
    if (header.U16(0) != 0 || header.U16(2) != 1 || count == 0) {
        throw context.Invalid();
    }

    // The directory's own size and depth fields are often wrong, so images
    // are ranked by their bitmap or PNG headers. An entry whose bytes lie
    // outside the file, or whose header cannot be read, is passed over.
    std::vector<Candidate> candidates;
    bool sawTooLarge = false;
    for (std::uint64_t i = 0; i < count; ++i) {
        // One entry at a time: the directory may be up to a megabyte long.
        std::array<std::uint8_t, EntrySize> bytes{};
        if (!source.Read(IconHeaderSize + i * EntrySize, bytes)) {
            throw context.Invalid();
        }
        const ByteReader entry(bytes);
        const std::uint64_t size = entry.U32(8);
        const std::uint64_t offset = entry.U32(12);
        if (offset > source.Size() || size > source.Size() - offset) {
            continue;
        }
        const DibLocation where{.HeaderOffset = offset, .PixelOffset = {}, .End = offset + size};
        std::array<std::uint8_t, 4> magic{};
        if (size >= magic.size() && source.Read(offset, magic) && magic == PngSignature) {
            if (const auto png = PeekPng(source, offset, offset + size)) {
                const bool fits = FitsBitmapLimits(png->Width, png->Height) &&
                                  png->Width * png->Height <= maxPixels;
                sawTooLarge = sawTooLarge || !fits;
                if (fits && png->Width > 0 && png->Height > 0) {
                    candidates.push_back({.Area = png->Width * png->Height,
                                          .BitsPerPixel = png->BitsPerPixel,
                                          .Png = true,
                                          .Header = {},
                                          .Where = where});
                }
            }
            continue;
        }
        try {
            const DibHeader dib = ReadDibHeader(source, offset, context);
            candidates.push_back({.Area = std::int64_t{dib.Width} * dib.Height,
                                  .BitsPerPixel = dib.BitsPerPixel,
                                  .Png = false,
                                  .Header = dib,
                                  .Where = where});
        } catch (const DecodeError& e) {
            sawTooLarge = sawTooLarge || e.Kind() == DecodeErrorKind::TooLarge;
        }
    }
    if (candidates.empty()) {
        if (sawTooLarge) {
            throw TooLargeError();
        }
        throw context.Invalid();
    }

    // The best image whose data decodes: a broken one gives way to the next
    // in rank, and only when none decodes does the best one's fault show.
    std::stable_sort(candidates.begin(), candidates.end(), RanksAbove);
    std::optional<DecodeError> firstFailure;
    for (const Candidate& c : candidates) {
        try {
            return DecodeCandidate(source, c, context);
        } catch (const DecodeError& e) {
            if (!firstFailure) {
                firstFailure = e;
            }
        }
    }
    throw *firstFailure;
}

TBitmap LoadIcoFile(const std::string& path) {
    const FileSource file(path);
    return DecodeIco(file, MaxBitmapPixels);
}

TBitmap DecodeIco(std::span<const std::uint8_t> file, std::int64_t maxPixels) {
    return DecodeIco(MemorySource(file), maxPixels);
}
