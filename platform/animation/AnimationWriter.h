#pragma once

#include "platform/graphics/TBitmap.h"

#include <span>
#include <string>

enum class AnimationFormat { Gif, Webp };

// The shortest and longest time a frame may last, in milliseconds.
constexpr int MinAnimationIntervalMs = 5;
constexpr int MaxAnimationIntervalMs = 2000;

// Writes the frames (all of one size, at least one) as an animation that
// loops forever, each frame lasting intervalMs (5..2000). The file at path is
// replaced only by a complete new one.
// Throws Exception with the user's message on failure ("Cannot create file
// <path>", "Cannot write file <path>", ...) and leaves no file behind then.
void SaveAnimation(const std::string& path, AnimationFormat format, std::span<const TBitmap> frames,
                   int intervalMs);
