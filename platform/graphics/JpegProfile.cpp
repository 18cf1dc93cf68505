#include "JpegProfile.h"

#include "ColourProfile.h"

#include <algorithm>
#include <array>

namespace {

// Before its first scan a JPEG stream is a series of markers: 0xFF (any
// number of them), a code, and for most codes a big-endian length that
// counts itself and the segment's data. A profile is split over APP2
// segments whose data opens with "ICC_PROFILE\0", the chunk's sequence
// number (from 1) and the number of chunks, then that part of the profile.
constexpr std::array<std::uint8_t, 12> IccTag{'I', 'C', 'C', '_', 'P', 'R',
                                              'O', 'F', 'I', 'L', 'E', 0};
constexpr std::uint64_t ChunkHeaderBytes = IccTag.size() + 2;
constexpr std::uint8_t App2 = 0xE2;
constexpr std::uint8_t StartOfScan = 0xDA;
constexpr std::uint8_t EndOfImage = 0xD9;

// Codes with no length: TEM, RST0..RST7 and the start of image.
bool Standalone(std::uint8_t code) {
    return code == 0x01 || (code >= 0xD0 && code <= 0xD8);
}

struct Chunk {
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    bool Seen = false;
};

} // namespace

// The chunks may come in any order; they are put together by their
// numbers. A profile whose chunks disagree on their count, repeat or lack a
// number is broken and not used; the same goes for one whose chunks add up
// to more than the bound, so no more than that is ever read. The markers are
// walked here rather than kept by the JPEG library, which would keep every
// APP2 segment in memory, however many a file holds. The walk ends at the
// first scan, or earlier at bytes that are no marker, with the chunks found
// until then.
std::vector<std::uint8_t> ReadJpegProfile(const ByteSource& source, std::uint64_t begin,
                                          std::uint64_t end) {
    std::array<Chunk, 256> chunks{}; // by sequence number
    unsigned count = 0;              // as the first chunk found says
    std::uint64_t total = 0;
    std::uint64_t at = begin + 2; // past the start of image
    while (at <= end && end - at >= 2) {
        std::array<std::uint8_t, 4> head{}; // 0xFF, code, length
        if (!source.Read(at, std::span(head.data(), 2)) || head[0] != 0xFF) {
            break;
        }
        const std::uint8_t code = head[1];
        if (code == 0xFF) { // a fill byte before the code
            ++at;
            continue;
        }
        if (code == StartOfScan || code == EndOfImage) {
            break;
        }
        if (Standalone(code)) {
            at += 2;
            continue;
        }
        if (end - at < 4 || !source.Read(at + 2, std::span(head.data() + 2, 2))) {
            break;
        }
        const std::uint64_t length = std::uint64_t{head[2]} << 8 | head[3];
        const std::uint64_t data = at + 4;
        if (length < 2 || length - 2 > end - data) {
            break;
        }
        const std::uint64_t size = length - 2;
        at = data + size;
        std::array<std::uint8_t, ChunkHeaderBytes> tag{};
        if (code != App2 || size < ChunkHeaderBytes || !source.Read(data, tag) ||
            !std::equal(IccTag.begin(), IccTag.end(), tag.begin())) {
            continue;
        }
        const unsigned number = tag[IccTag.size()];
        const unsigned chunksSaid = tag[IccTag.size() + 1];
        if (number == 0 || number > chunksSaid || (count != 0 && chunksSaid != count) ||
            chunks[number].Seen) {
            return {};
        }
        count = chunksSaid;
        chunks[number] = {
            .Offset = data + ChunkHeaderBytes, .Size = size - ChunkHeaderBytes, .Seen = true};
        total += size - ChunkHeaderBytes;
        if (total > MaxProfileBytes) {
            return {};
        }
    }
    if (count == 0 || !std::all_of(chunks.begin() + 1, chunks.begin() + count + 1,
                                   [](const Chunk& c) { return c.Seen; })) {
        return {};
    }
    std::vector<std::uint8_t> profile(total);
    std::uint64_t filled = 0;
    for (unsigned number = 1; number <= count; ++number) {
        const Chunk& chunk = chunks[number];
        if (chunk.Size > 0 &&
            !source.Read(chunk.Offset, std::span(profile.data() + filled, chunk.Size))) {
            return {};
        }
        filled += chunk.Size;
    }
    return profile;
}
