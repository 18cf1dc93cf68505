/*
 * Converts runs of stored pixels through one function that is chosen when the object is built. The
 * constructor first fills the palette and turns the header's masks into channels, because the
 * tables and constants made next are derived from them. It then picks the converter by bit depth
 * and prepares only what that converter reads. Convert merely calls through the stored pointer and
 * changes nothing in the object.
 */
#include "DibPixelFormat.h"

#include "ByteReader.h"
#include "DibLinear64.h"
#include "PixelRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr TPixel Black = PixelOf(clBlack);

// Values a 16-bit pixel can hold: a table of them all pays off only on
// pictures with more pixels than that.
constexpr std::uint32_t Values16 = std::uint32_t{1} << 16;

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
    // A field wider than 8 bits is shifted further so that only its top 8 bits survive: mask
    // 0x3FF00000 starts at bit 20 and is 10 wide, giving shift 22 and a kept mask of 0x3FC00000. A
    // masked and shifted value is therefore at most 255, the last index of Scale.
    c.Shift = low + (width - kept);
    c.Mask = mask & (~std::uint32_t{0} << c.Shift);
    const std::uint32_t top = (std::uint32_t{1} << kept) - 1;
    for (std::uint32_t v = 0; v <= top; ++v) {
        c.Scale[v] = static_cast<std::uint8_t>((v * 255 + top / 2) / top);
    }
    return c;
}

std::optional<Field16> DibPixelFormat::ArithmeticOf(const Channel& c) {
    constexpr std::uint32_t Low16 = 0xFFFF;
    const std::uint32_t top = (std::uint32_t{1} << std::bit_width(c.Mask >> c.Shift)) - 1;
    if ((c.Mask & Low16) == 0 || top == 0) {
        return Field16{}; // no bit of a 16-bit pixel: always 0
    }
    // The multiplier approximates 2^(16 + PostShift) / top from above; the
    // first that matches the table for every field value is exact.
    for (unsigned post = 0; post < 16; ++post) {
        // Adding top - 1 rounds the division up: a 5-bit field has top 31, so its first try is
        // 65566 / 31 = 2115.
        const std::uint32_t multiplier = ((std::uint32_t{1} << (16 + post)) + top - 1) / top;
        // The multiplier has to fit 16 bits and does not shrink as post rises, so later tries
        // would fail too. A one-bit field has top 1 and needs 65536 at once, so it gets no
        // arithmetic.
        if (multiplier > Low16) {
            break;
        }
        const Field16 f{.Mask = static_cast<std::uint16_t>(c.Mask & Low16),
                        .Shift = static_cast<unsigned>(c.Shift),
                        .Round = static_cast<std::uint16_t>(top / 2),
                        .Multiplier = static_cast<std::uint16_t>(multiplier),
                        .PostShift = post};
        bool exact = true;
        for (std::uint32_t v = 0; v <= top && exact; ++v) {
            exact = f.Scale(v << c.Shift) == c.Scale[v];
        }
        if (exact) {
            return f;
        }
    }
    return std::nullopt;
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
        MakeByteTable(1);
        convert_ = IndexedBytes<1>;
        break;
    case 2:
        MakeByteTable(2);
        convert_ = IndexedBytes<2>;
        break;
    case 4:
        MakeByteTable(4);
        convert_ = IndexedBytes<4>;
        break;
    case 8:
        convert_ = Indexed8;
        break;
    case 16: {
        const auto red = ArithmeticOf(red_);
        const auto green = ArithmeticOf(green_);
        const auto blue = ArithmeticOf(blue_);
        if (red && green && blue) {
            fields16_ = {*red, *green, *blue};
            convert_ = Arithmetic16;
            break;
        }
        // A picture of 256 by 256 has exactly 65536 pixels and still computes each one; a larger
        // one builds the table. The product is taken in 64 bits so that it cannot overflow an int.
        if (std::int64_t{header.Width} * header.Height <= std::int64_t{Values16}) {
            convert_ = Fields16;
            break;
        }
        table_ = std::make_unique_for_overwrite<TPixel[]>(Values16);
        for (std::uint32_t v = 0; v < Values16; ++v) {
            table_[v] = FromFields(v);
        }
        convert_ = Packed16;
        break;
    }
    case 24:
        convert_ = Bgr24;
        break;
    case 64:
        convert_ = [](const DibPixelFormat&, const std::uint8_t* src, TPixel* dst, int count) {
            ConvertLinear64(src, dst, count);
        };
        break;
    default:
        // The four-byte layout with default masks can be copied as plain bytes; other masks need
        // each field extracted.
        convert_ = header.Masks == Default32Masks ? Bgrx32 : Fields32;
        break;
    }
}

void DibPixelFormat::MakeByteTable(int bits) {
    const auto width = static_cast<unsigned>(bits);
    const unsigned perByte = 8 / width;
    const unsigned last = (1u << width) - 1;
    table_ = std::make_unique_for_overwrite<TPixel[]>(std::size_t{256} * perByte);
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned i = 0; i < perByte; ++i) {
            // At 2 bits the shifts are 6, 4, 2 and 0, so byte 0x1B (00 01 10 11) gives indices 0,
            // 1, 2, 3.
            const unsigned index = byte >> (8 - width * (i + 1)) & last; // leftmost first
            table_[byte * perByte + i] = palette_[index];
        }
    }
}

template <int Bits>
void DibPixelFormat::IndexedBytes(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                                  int count) {
    constexpr int PerByte = 8 / Bits;
    const TPixel* table = f.table_.get();
    int x = 0;
    for (; x + PerByte <= count; x += PerByte, ++src) {
        std::memcpy(dst + x, table + std::size_t{*src} * PerByte, PerByte * sizeof(TPixel));
    }
    // Leftover pixels come from the top bits of one more byte: 10 pixels at 1 bit copy 8, then the
    // first 2 of the next entry. With none left over, that byte is not read, as it may lie past
    // the data.
    if (x < count) {
        std::memcpy(dst + x, table + std::size_t{*src} * PerByte,
                    static_cast<std::size_t>(count - x) * sizeof(TPixel));
    }
}

void DibPixelFormat::Indexed8(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    const TPixel* palette = f.palette_.data();
    int x = 0;
    // The little-endian load puts the first pixel in the low byte. Loading only full groups of
    // four keeps reads within count bytes; the loop below takes the last one to three.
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

void DibPixelFormat::Arithmetic16(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                                  int count) {
    OpaqueFromFields16(src, dst, static_cast<std::size_t>(count), f.fields16_);
}

// Two bytes, low one first, form an index of at most 65535, which always falls inside the 65536
// entries.
void DibPixelFormat::Packed16(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    const TPixel* table = f.table_.get();
    for (int x = 0; x < count; ++x, src += 2) {
        dst[x] = table[src[0] | unsigned{src[1]} << 8];
    }
}

// Gives the same colours as Packed16, whose table is filled by FromFields too, without the cost of
// building it.
void DibPixelFormat::Fields16(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    for (int x = 0; x < count; ++x, src += 2) {
        dst[x] = f.FromFields(src[0] | unsigned{src[1]} << 8);
    }
}

void DibPixelFormat::Bgr24(const DibPixelFormat&, const std::uint8_t* src, TPixel* dst, int count) {
    OpaqueFromBgr(src, dst, static_cast<std::size_t>(count));
}

void DibPixelFormat::Bgrx32(const DibPixelFormat&, const std::uint8_t* src, TPixel* dst,
                            int count) {
    OpaqueFromBgrx(src, dst, static_cast<std::size_t>(count));
}

void DibPixelFormat::Fields32(const DibPixelFormat& f, const std::uint8_t* src, TPixel* dst,
                              int count) {
    for (int x = 0; x < count; ++x, src += 4) {
        dst[x] = f.FromFields(LoadLe32(src));
    }
}
