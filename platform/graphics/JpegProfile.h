#pragma once

#include "ByteSource.h"

#include <cstdint>
#include <vector>

// The ICC profile the JPEG stream in [begin, end) carries, or nothing when
// it carries none, or one that is incomplete or larger than MaxProfileBytes.
std::vector<std::uint8_t> ReadJpegProfile(const ByteSource& source, std::uint64_t begin,
                                          std::uint64_t end);
