#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/TBitmap.h"

#include <cstdio>
#include <string>
#include <vector>

// Colours as metafile records store them (0x00BBGGRR) and as pixels.
inline constexpr std::uint32_t RefRed = 0x0000FF;
inline constexpr std::uint32_t RefGreen = 0x00FF00;
inline constexpr std::uint32_t RefBlue = 0xFF0000;
inline constexpr std::uint32_t RefBlack = 0x000000;
inline constexpr std::uint32_t RefWhite = 0xFFFFFF;

inline constexpr TPixel White = PixelOf(clWhite);
inline constexpr TPixel Red = PixelOf(clRed);
inline constexpr TPixel Green = PixelOf(0, 255, 0);
inline constexpr TPixel Blue = PixelOf(clBlue);
inline constexpr TPixel Black = PixelOf(clBlack);
inline constexpr TPixel Cyan = PixelOf(0, 255, 255);

// What one pixel must be.
struct Probe {
    int X;
    int Y;
    char Want; // a letter as Letter() writes it
};

// A pixel as one letter: '.' white, R, G, B, C (cyan), K (black), '?'
// anything else.
inline char Letter(TPixel p) {
    switch (p) {
    case White:
        return '.';
    case Red:
        return 'R';
    case Green:
        return 'G';
    case Blue:
        return 'B';
    case Black:
        return 'K';
    case Cyan:
        return 'C';
    default:
        return '?';
    }
}

// The picture as rows of letters, so a failing case shows what was drawn.
inline std::vector<std::string> Letters(const TBitmap& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            row += Letter(b.Pixel(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

// The smallest rectangle holding every pixel that is not white, as
// "left,top-right,bottom" (inclusive), or "none".
inline std::string InkBox(const TBitmap& b) {
    int left = b.Width();
    int top = b.Height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            if (b.Pixel(x, y) != White) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return "none";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d-%d,%d", left, top, right, bottom);
    return text;
}
