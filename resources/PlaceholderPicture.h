#pragma once

#include "engine/FrameSlots.h"
#include "platform/graphics/TBitmap.h"

// What an empty frame slot shows: FrameSize × FrameSize pixels of one colour.
constexpr TColor PlaceholderColor = RGB(160, 160, 128);

TBitmap PlaceholderPicture();
