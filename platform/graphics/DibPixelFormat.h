#pragma once

#include "Color.h"
#include "DibHeader.h"
#include "PixelRows.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// Turns stored pixels (palette indices, packed bit fields or plain bytes)
// into 0xFFRRGGBB words, a run of pixels at a time. Alpha is never read:
// every pixel comes out opaque.
class DibPixelFormat {
public:
    // palette holds the colour table as read; indices past its end (or past
    // 256) show black.
    DibPixelFormat(const DibHeader& header, std::span<const TPixel> palette);

    // Converts count pixels starting at src, which must point at the byte that
    // holds the first of them in its top bits.
    void Convert(const std::uint8_t* src, TPixel* dst, int count) const {
        convert_(*this, src, dst, count);
    }

    const std::array<TPixel, 256>& Palette() const { return palette_; }

private:
    using Converter = void (*)(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);

    // One colour channel of a bit-field pixel: masked, shifted down to at
    // most 8 bits and scaled to 0..255 through a table.
    struct Channel {
        std::uint32_t Mask = 0;
        int Shift = 0;
        std::array<std::uint8_t, 256> Scale{};
    };
    static Channel MakeChannel(std::uint32_t mask);
    // The channel's scale as arithmetic, when some constants give exactly
    // its table for 16-bit pixels.
    static std::optional<Field16> ArithmeticOf(const Channel& c);
    TPixel FromFields(std::uint32_t value) const {
        const auto part = [value](const Channel& c) {
            return TPixel{c.Scale[(value & c.Mask) >> c.Shift]};
        };
        return OpaqueAlpha | part(red_) << 16 | part(green_) << 8 | part(blue_);
    }

    // Every byte's pixels at 1, 2 and 4 bits, looked up in one go.
    void MakeByteTable(int bits);
    template <int Bits>
    static void IndexedBytes(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);
    static void Indexed8(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);
    static void Arithmetic16(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);
    static void Packed16(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);
    static void Fields16(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);
    static void Bgr24(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);
    static void Bgrx32(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);
    static void Fields32(const DibPixelFormat&, const std::uint8_t*, TPixel*, int);

    Converter convert_ = nullptr;
    std::array<TPixel, 256> palette_{};
    Channel red_;
    Channel green_;
    Channel blue_;
    std::array<Field16, 3> fields16_{};
    // Every 16-bit value's colour, or every byte's pixels below 8 bits.
    std::unique_ptr<TPixel[]> table_;
};
