#pragma once

#include <cstddef>
#include <vector>

// libwebp's animation encoder merges a frame that repeats the one before into
// it. This rebuilds its file as an animation of exactly frameCount frames of
// intervalMs each, looping forever: a merged frame is shown for one interval
// and followed by frames that change nothing (one transparent pixel,
// blended); a lone frame, which libwebp writes as a still picture, becomes
// an animation of one frame. The pictures are not encoded again. Throws
// EncoderError when libwebp refuses the file.
std::vector<std::byte> OneWebpFramePerSlot(const std::vector<std::byte>& assembled, int width,
                                           int height, int frameCount, int intervalMs);
