#include "DibPixelFormat.h"

#include "DibLinear64.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr TPixel Black = 0xFF000000u;

std::uint32_t LoadLe32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap32(v);
    }
    return v;
}

} // namespace

// A mask selects any run of bits. Fields wider than 8 bits keep their top 8
// bits; narrower ones are stretched over 0..255 with rounding (5 bits: 31 →
// 255, 16 → 132). Bits a mask skips inside its run count as zero.
DibPixelFormat::Channel DibPixelFormat::MakeChannel(std::uint32_t mask) {
    Channel c;
    if (mask == 0) {
        return c; // the channel is always 0
    }
    const int low = std::countr_zero(mask);
    const int width = static_cast<int>(std::bit_width(mask)) - low;
    const int kept = std::min(width, 8);
    c.Shift = low + (width - kept);
    c.Mask = mask & (~std::uint32_t{0} << c.Shift);
    const std::uint32_t top = (std::uint32_t{1} << kept) - 1;
    for (std::uint32_t v = 0; v <= top; ++v) {
        c.Scale[v] = static_cast<std::uint8_t>((v * 255 + top / 2) / top);
    }
    return c;
}

DibPixelFormat::DibPixelFormat(const DibHeader& header, std::span<const TPixel> palette) {
    palette_.fill(Black);
    std::copy_n(palette.begin(), std::min<std::size_t>(palette.size(), palette_.size()),
                palette_.begin());
    red_ = MakeChannel(header.Masks[0]);
    green_ = MakeChannel(header.Masks[1]);
    blue_ = MakeChannel(header.Masks[2]);

    switch (header.BitsPerPixel) {
    case 1:
        convert_ = Indexed1;
        break;
    case 2:
        convert_ = Indexed2;
        break;
    case 4:
        convert_ = Indexed4;
        break;
    case 8:
        convert_ = Indexed8;
        break;
    case 16:
        // A table of all 65536 values pays off only on pictures larger than it.
        if (std::int64_t{header.Width} * header.Height <= 65536) {
            convert_ = Fields16;
            break;
        }
        table16_ = std::make_unique_for_overwrite<TPixel[]>(65536);
        for (std::uint32_t v = 0; v < 65536; ++v) {
            table16_[v] = FromFields(v);
        }
        convert_ = Packed16;
        break;
    case 24:
        convert_ = Bgr24;
        break;
    case 64:
        convert_ = [](const DibPixelFormat&, const std::uint8_t* src, TPixel* dst, int count) {
            ConvertLinear64(src, dst, count);
        };
        break;
    default:
        convert_ =
            header.Masks[0] == 0xFF0000 && header.Masks[1] == 0xFF00 && header.Masks[2] == 0xFF
                ? Bgrx32
                : Fields32;
        break;
    }
}

void DibPixelFormat::Indexed1(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    const TPixel colours[2] = {f.palette_[0], f.palette_[1]};
    int x = 0;
    for (; x + 8 <= count; x += 8, ++src) {
        const unsigned byte = *src;
        for (int bit = 0; bit < 8; ++bit) {
            dst[x + bit] = colours[(byte >> (7 - bit)) & 1u];
        }
    }
    for (int bit = 0; x < count; ++x, ++bit) {
        dst[x] = colours[(*src >> (7 - bit)) & 1u];
    }
}

void DibPixelFormat::Indexed2(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    for (int x = 0; x < count; ++x) {
        const unsigned shift = 6u - 2u * static_cast<unsigned>(x & 3);
        dst[x] = f.palette_[(src[x >> 2] >> shift) & 3u];
    }
}

void DibPixelFormat::Indexed4(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    int x = 0;
    for (; x + 2 <= count; x += 2, ++src) {
        dst[x] = f.palette_[*src >> 4];
        dst[x + 1] = f.palette_[*src & 15u];
    }
    if (x < count) {
        dst[x] = f.palette_[*src >> 4];
    }
}

void DibPixelFormat::Indexed8(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    const TPixel* palette = f.palette_.data();
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const std::uint32_t four = LoadLe32(src + x);
        dst[x] = palette[four & 255u];
        dst[x + 1] = palette[(four >> 8) & 255u];
        dst[x + 2] = palette[(four >> 16) & 255u];
        dst[x + 3] = palette[four >> 24];
    }
    for (; x < count; ++x) {
        dst[x] = palette[src[x]];
    }
}

void DibPixelFormat::Packed16(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    const TPixel* table = f.table16_.get();
    for (int x = 0; x < count; ++x, src += 2) {
        dst[x] = table[src[0] | unsigned{src[1]} << 8];
    }
}

void DibPixelFormat::Fields16(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    for (int x = 0; x < count; ++x, src += 2) {
        dst[x] = f.FromFields(src[0] | unsigned{src[1]} << 8);
    }
}

// Four pixels are three little-endian words: B0G0R0B1 G1R1B2G2 R2B3G3R3.
void DibPixelFormat::Bgr24(const DibPixelFormat&, const std::uint8_t* src, TPixel* dst, int count) {
    int x = 0;
    for (; x + 4 <= count; x += 4, src += 12) {
        const std::uint32_t w0 = LoadLe32(src);
        const std::uint32_t w1 = LoadLe32(src + 4);
        const std::uint32_t w2 = LoadLe32(src + 8);
        dst[x] = 0xFF000000u | w0;
        dst[x + 1] = 0xFF000000u | w0 >> 24 | w1 << 8;
        dst[x + 2] = 0xFF000000u | w1 >> 16 | w2 << 16;
        dst[x + 3] = 0xFF000000u | w2 >> 8;
    }
    for (; x < count; ++x, src += 3) {
        dst[x] = 0xFF000000u | TPixel{src[2]} << 16 | TPixel{src[1]} << 8 | src[0];
    }
}

void DibPixelFormat::Bgrx32(const DibPixelFormat&, const std::uint8_t* src, TPixel* dst,
                            int count) {
    for (int x = 0; x < count; ++x, src += 4) {
        dst[x] = LoadLe32(src) | 0xFF000000u;
    }
}

void DibPixelFormat::Fields32(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    for (int x = 0; x < count; ++x, src += 4) {
        dst[x] = f.FromFields(LoadLe32(src));
    }
}
