#pragma once

#include "Color.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

struct FreePixels {
    void operator()(TPixel* pixels) const noexcept { std::free(pixels); }
};

// The pixel buffer of one bitmap.
using PixelStorage = std::unique_ptr<TPixel[], FreePixels>;

// count pixels, left unwritten; null for none. Throws std::bad_alloc.
// Buffers of a huge page or more start on a huge-page boundary and ask the
// kernel for huge pages, so a fresh 64 MiB picture costs 32 page faults
// instead of 16384; where the kernel has none, ordinary pages serve.
PixelStorage AllocatePixels(std::size_t count);
