#pragma once

#include "platform/graphics/TBitmap.h"

// What an empty frame slot shows: 70 × 70 pixels of one colour.
constexpr int PlaceholderSize = 70;
constexpr TColor PlaceholderColor = RGB(160, 160, 128);

TBitmap PlaceholderPicture();
