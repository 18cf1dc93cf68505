#pragma once

#include "platform/graphics/TBitmap.h"

#include <cstddef>
#include <span>
#include <vector>

// A GIF89a file of the frames (one size, at least one), looping forever,
// with the delays of GifDelays. Frames of up to 256 colours keep exactly
// their colours; others are reduced by ReduceColours. Frames after the first
// store only the rectangle that changed, with unchanged pixels transparent
// where that makes the file smaller, and are never disposed. Throws
// EncoderError when giflib fails.
std::vector<std::byte> EncodeGif(std::span<const TBitmap> frames, int intervalMs);
