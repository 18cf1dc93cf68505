#pragma once

#include "platform/graphics/TBitmap.h"

// What an empty frame slot shows: a square of PlaceholderSize pixels, the
// size of a slot's picture, in one colour.
constexpr int PlaceholderSize = 70;
constexpr TColor PlaceholderColor = RGB(160, 160, 128);

TBitmap PlaceholderPicture();
