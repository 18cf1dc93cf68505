/*
 * Wraps the image data of a still WebP in a newly written container holding a one-frame animation.
 * OneFrameAnimation first walks the RIFF chunks to find the span of image chunks and whether there
 * is alpha, then writes the headers and copies that span unchanged into the frame. A wrong file
 * header, a chunk running past the end or a lack of image chunks gives an empty vector, which the
 * caller must check.
 */
#include "WebpSingleFrame.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

void Put(std::vector<std::byte>& out, std::string_view tag) {
    for (const char c : tag) {
        out.push_back(static_cast<std::byte>(c));
    }
}

// A little-endian number of `bytes` bytes.
void Put(std::vector<std::byte>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFFu));
    }
}

// Little-endian like Put; the caller must make sure that four bytes exist at this offset.
std::uint32_t Read32(std::span<const std::uint8_t> data, std::size_t at) {
    return std::uint32_t{data[at]} | (std::uint32_t{data[at + 1]} << 8) |
           (std::uint32_t{data[at + 2]} << 16) | (std::uint32_t{data[at + 3]} << 24);
}

bool Tagged(std::span<const std::uint8_t> data, std::size_t at, std::string_view tag) {
    // Compares exactly four bytes, so a short tag needs its padding space, as in "VP8 ".
    return std::memcmp(data.data() + at, tag.data(), 4) == 0;
}

} // namespace

std::vector<std::byte> OneFrameAnimation(std::span<const std::uint8_t> still, int width, int height,
                                         int intervalMs) {
    constexpr std::size_t riffHeader = 12;
    constexpr std::size_t chunkHeader = 8;
    if (still.size() < riffHeader || !Tagged(still, 0, "RIFF") || !Tagged(still, 8, "WEBP")) {
        return {};
    }
    // The image chunks (ALPH and VP8, or VP8L, one after the other) as they
    // stand, headers and padding included; a VP8X in front, the ALPH chunk
    // or the lossless header say whether there is alpha.
    bool alpha = false;
    // 0 stands for no image chunk yet, as a chunk cannot start before offset 12.
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t at = riffHeader; at + chunkHeader <= still.size();) {
        const std::size_t size = Read32(still, at + 4);
        // The loop condition keeps this subtraction from wrapping, while adding size to at could
        // overflow where std::size_t is 32 bits.
        if (size > still.size() - at - chunkHeader) {
            return {};
        }
        // Odd chunks are padded to an even length: a size of 5 takes 8 + 5 + 1 = 14 bytes. The
        // minimum accepts a last chunk whose padding byte is absent.
        const std::size_t next = std::min(still.size(), at + chunkHeader + size + (size & 1));
        if (Tagged(still, at, "VP8X")) {
            alpha = alpha || (size >= 1 && (still[at + chunkHeader] & 0x10) != 0);
        } else if (Tagged(still, at, "ALPH") || Tagged(still, at, "VP8 ") ||
                   Tagged(still, at, "VP8L")) {
            // begin stays at the first image chunk while end moves on, so ALPH and the VP8 chunk
            // after it form one span.
            begin = begin == 0 ? at : begin;
            end = next;
            // In VP8L a signature byte is followed by 14 bits each for width and height, then the
            // alpha bit, which lands in the fifth byte.
            alpha = alpha || Tagged(still, at, "ALPH") ||
                    (Tagged(still, at, "VP8L") && size >= 5 &&
                     (still[at + chunkHeader + 4] & 0x10) != 0);
        }
        at = next;
    }
    if (begin == 0) {
        return {};
    }
    const std::span<const std::uint8_t> image = still.subspan(begin, end - begin);

    constexpr std::uint32_t animationFlag = 0x02;
    constexpr std::uint32_t alphaFlag = 0x10;
    constexpr std::uint32_t doNotBlend = 0x02;
    // The format stores sizes less one in 24 bits: a width of 640 is written as 639.
    const auto w = static_cast<std::uint32_t>(width - 1);
    const auto h = static_cast<std::uint32_t>(height - 1);
    std::vector<std::byte> out;
    Put(out, "RIFF");
    Put(out, 0, 4); // the size, filled in at the end
    Put(out, "WEBP");
    Put(out, "VP8X");
    // Payload size: 4 bytes of flags and 3 for each side.
    Put(out, 10, 4);
    Put(out, animationFlag | (alpha ? alphaFlag : 0), 4);
    Put(out, w, 3);
    Put(out, h, 3);
    Put(out, "ANIM");
    Put(out, 6, 4);
    Put(out, 0xFFFFFFFFu, 4); // white background
    Put(out, 0, 2);           // loop forever
    Put(out, "ANMF");
    // The frame's own fields take 16 bytes, five of 3 and one of 1, and the image chunks lie
    // inside the same payload: 100 image bytes give 116.
    Put(out, static_cast<std::uint32_t>(16 + image.size()), 4);
    Put(out, 0, 3); // x / 2
    Put(out, 0, 3); // y / 2
    Put(out, w, 3);
    Put(out, h, 3);
    Put(out, static_cast<std::uint32_t>(intervalMs), 3);
    Put(out, doNotBlend, 1);
    const auto* bytes = reinterpret_cast<const std::byte*>(image.data());
    out.insert(out.end(), bytes, bytes + image.size());
    // The RIFF size leaves out its tag and itself, 8 bytes in all, and is known only once
    // everything is written.
    const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) {
        out[4 + static_cast<std::size_t>(i)] =
            static_cast<std::byte>((riffSize >> (8 * i)) & 0xFFu);
    }
    return out;
}
