/*
 * Turns linear-light pixels into opaque sRGB ones by looking each colour channel up in a table
 * computed once, on first use, so the power function never runs per pixel.
 */
#include "DibLinear64.h"

#include <array>
#include <cmath>

namespace {

constexpr int One = 1 << 13; // 1.0 in the 2.13 format

// sRGB's transfer function: linear up to 0.0031308, a 2.4 power above.
std::uint8_t EncodeSrgb(double linear) {
    const double encoded =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

// Every value from 0 to 1.0 has its sRGB byte: 8193 entries.
const std::array<std::uint8_t, One + 1>& SrgbTable() {
    static const auto table = [] {
        std::array<std::uint8_t, One + 1> t{};
        for (int v = 0; v <= One; ++v) {
            t[static_cast<std::size_t>(v)] = EncodeSrgb(static_cast<double>(v) / One);
        }
        return t;
    }();
    return table;
}

} // namespace

void ConvertLinear64(const std::uint8_t* src, TPixel* dst, int count) {
    const std::uint8_t* table = SrgbTable().data();
    const auto channel = [table](const std::uint8_t* p) {
        // The cast to a signed value must come before the clamp: bytes FF FF become -1 and give 0,
        // not full brightness. The clamp keeps the index within the table; 4096, half of full
        // light, gives 188.
        const auto value = static_cast<std::int16_t>(p[0] | p[1] << 8);
        const int clamped = value < 0 ? 0 : value > One ? One : value;
        return TPixel{table[clamped]};
    };
    for (int x = 0; x < count; ++x, src += 8) {
        dst[x] = 0xFF000000u | channel(src + 4) << 16 | channel(src + 2) << 8 | channel(src);
    }
}
