#pragma once

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TIcon.h"

#include <array>
#include <string_view>

// The program's icon: a small cartoon figure, 32 × 32 pixels in 16 colours
// on a transparent background. One character per pixel, top row first:
//   .  transparent
//   1  maroon  (128, 0, 0)
//   7  silver  (192, 192, 192)
//   9  red     (255, 0, 0)
//   B  yellow  (255, 255, 0)
//   C  blue    (0, 0, 255)
//   D  magenta (255, 0, 255)
constexpr int AppIconSize = 32;

constexpr std::array<std::string_view, AppIconSize> AppIconRows{
    ".............CC.................", // 1
    ".........CC..CC...CC..CC........", // 2
    ".........CC...CC..CC.C.CC.......", // 3
    "......CC...C...C..C..C.CC.......", // 4
    "......CCC...C..C.C...C..........", // 5
    ".........CCCCCCCCCCCCCC.........", // 6
    "........C77777777777777C........", // 7
    ".......C7777777777777777C.......", // 8
    ".......C7799997777999977C.......", // 9
    ".......C7777997777997777C.......", // 10
    ".......C7777777CC7777777C.......", // 11
    ".......C7777777CC7777777C.......", // 12
    ".......C7777777CC7777777C.......", // 13
    ".......C77CC77777777CC77C.......", // 14
    ".......C7777CCCCCCCC7777C.......", // 15
    "1.......C77777777777777C........", // 16
    "11.11....CCCCCCCCCCCCCC.........", // 17
    ".1.1...1.......11.......1.......", // 18
    ".1.1..111......11......111......", // 19
    ".11...111.111111111111.111......", // 20
    "..11.1111.11D111111D11.1111.....", // 21
    "..11.1111..11DD11DD11..1111.....", // 22
    "...11111...111D11D111...111.....", // 23
    "...1111.....111DD111.....111....", // 24
    "....11......111DD111......11....", // 25
    "....1........111111........11...", // 26
    ".............111111.......111...", // 27
    "..............1111.....1..111...", // 28
    "..........BB..1111..BB.11111....", // 29
    ".........B.BBB....BBB.B..11.....", // 30
    "............BBBBBBBB.....1......", // 31
    ".............BBBBBB.....11......", // 32
};

// The icon as a bitmap; transparent pixels are 0 (top byte clear), the rest
// opaque.
TBitmap AppIconBitmap();

// The square sizes the icon is offered in, to the window and the desktop.
constexpr std::array<int, 8> AppIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The icon at one of those sizes, kept crisp: the table scaled by a whole
// factor (every other pixel for ½, or each pixel as a 2 × 2, 4 × 4 or 8 × 8
// block), the largest that fits, centred on a transparent square.
TBitmap AppIconBitmap(int size);

// The icon at every size of AppIconSizes, each drawn when it is asked for.
TIcon AppIcon();
