#pragma once

#include <cstdint>

// A pixel as Qt's RGB32 format stores it in memory: 0xFFRRGGBB in a native
// 32-bit word, so a bitmap's buffer can be shown without conversion.
using TPixel = std::uint32_t;

// A colour is 0x00RRGGBB. Values with the top byte set name system colours,
// which only the controls layer can resolve.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (TColor{r} << 16) | (TColor{g} << 8) | TColor{b};
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);

constexpr TColor SystemColorFlag = 0xFF000000u;
constexpr TColor clWindowText = SystemColorFlag | 1u;
constexpr TColor clBtnText = SystemColorFlag | 2u;
constexpr TColor clBtnFace = SystemColorFlag | 3u;

// The top byte of every pixel a picture shows: fully opaque.
constexpr TPixel OpaqueAlpha = 0xFF000000u;
constexpr TColor RgbBits = 0x00FFFFFFu;

constexpr TPixel PixelOf(TColor c) {
    return OpaqueAlpha | (c & RgbBits);
}
constexpr TPixel PixelOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return PixelOf(RGB(r, g, b));
}
constexpr std::uint8_t RedOf(TPixel p) {
    return static_cast<std::uint8_t>(p >> 16);
}
constexpr std::uint8_t GreenOf(TPixel p) {
    return static_cast<std::uint8_t>(p >> 8);
}
constexpr std::uint8_t BlueOf(TPixel p) {
    return static_cast<std::uint8_t>(p);
}
