#pragma once

#include "platform/graphics/TBitmap.h"

#include <cstddef>
#include <span>
#include <vector>

// A lossless animated WebP of the frames (one size, at least one), looping
// forever, every frame lasting exactly intervalMs. Throws EncoderError when
// libwebp fails.
std::vector<std::byte> EncodeWebp(std::span<const TBitmap> frames, int intervalMs);
