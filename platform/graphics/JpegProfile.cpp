#include "JpegProfile.h"

#include "ByteStream.h"
#include "ColourProfile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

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

// The next marker's code, past its fill bytes; nullopt at the end, or at a
// byte that opens no marker.
std::optional<std::uint8_t> NextMarker(ByteStream& data) {
    std::uint8_t byte = 0;
    if (!data.Next(byte) || byte != 0xFF) {
        return std::nullopt;
    }
    while (data.Next(byte)) {
        if (byte != 0xFF) {
            return byte;
        }
    }
    return std::nullopt;
}

bool ReadBytes(ByteStream& data, std::span<std::uint8_t> out) {
    for (std::uint8_t& byte : out) {
        if (!data.Next(byte)) {
            return false;
        }
    }
    return true;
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
// walked here, through a buffer, rather than kept by the JPEG library, which
// would keep every APP2 segment in memory, however many a file holds. The
// walk ends at the first scan, or earlier at bytes that are no marker, with
// the chunks found until then.
std::vector<std::uint8_t> ReadJpegProfile(const ByteSource& source, std::uint64_t begin,
                                          std::uint64_t end) {
    std::array<Chunk, 256> chunks{}; // by sequence number
    unsigned count = 0;              // as the first chunk found says
    std::uint64_t total = 0;
    ByteStream data(source, begin + 2, end); // past the start of image
    while (const std::optional<std::uint8_t> code = NextMarker(data)) {
        if (*code == StartOfScan || *code == EndOfImage) {
            break;
        }
        if (Standalone(*code)) {
            continue;
        }
        std::array<std::uint8_t, 2> length{};
        if (!ReadBytes(data, length) || (length[0] == 0 && length[1] < 2)) {
            break;
        }
        const std::uint64_t size = (std::uint64_t{length[0]} << 8 | length[1]) - 2;
        if (*code != App2 || size < ChunkHeaderBytes) {
            if (!data.Skip(size)) {
                break;
            }
            continue;
        }
        std::array<std::uint8_t, ChunkHeaderBytes> tag{};
        if (!ReadBytes(data, tag)) {
            break;
        }
        const std::uint64_t chunkOffset = data.Offset();
        const std::uint64_t chunkSize = size - ChunkHeaderBytes;
        if (!data.Skip(chunkSize)) {
            break;
        }
        if (!std::equal(IccTag.begin(), IccTag.end(), tag.begin())) {
            continue;
        }
        const unsigned number = tag[IccTag.size()];
        const unsigned chunksSaid = tag[IccTag.size() + 1];
        if (number == 0 || number > chunksSaid || (count != 0 && chunksSaid != count) ||
            chunks[number].Seen) {
            return {};
        }
        count = chunksSaid;
        chunks[number] = {.Offset = chunkOffset, .Size = chunkSize, .Seen = true};
        total += chunkSize;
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
