#pragma once

#include <cstdint>
#include <span>

// The codec libraries' own decoding of a whole JPEG or PNG stream held in
// memory into a fresh buffer of 32-bit blue, green, red, filler pixels, as
// the bitmap reader asks them for: the baseline for the BMP files that embed
// such streams. Each returns the pixel count decoded; the streams are the
// benchmark's own, so a library error simply ends the program.
std::uint64_t LibjpegDecode(std::span<const std::uint8_t> stream);
std::uint64_t LibpngDecode(std::span<const std::uint8_t> stream);
