#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// libwebp's muxer writes an animation of one frame as a still picture, which
// has no duration and no loop. This wraps the still picture's image chunks
// in the animation's own chunks (VP8X, ANIM, one ANMF) as the container
// format lays them out: one frame of intervalMs, looping forever. Returns
// nothing when the still picture is not one it can read.
std::vector<std::byte> OneFrameAnimation(std::span<const std::uint8_t> still, int width, int height,
                                         int intervalMs);
