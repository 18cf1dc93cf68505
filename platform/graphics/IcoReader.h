#pragma once

#include "ByteSource.h"
#include "Limits.h"
#include "TBitmap.h"

#include <cstdint>
#include <span>
#include <string>

// Reads a Windows icon file into a bitmap: the largest, deepest image in it,
// drawn opaque. Same error convention as LoadBmpFile, with "Icon image is not
// valid" for undecodable contents.
TBitmap LoadIcoFile(const std::string& path);
TBitmap DecodeIco(std::span<const std::uint8_t> file, std::int64_t maxPixels = MaxBitmapPixels);
// The same from any source; its read failures pass through unchanged.
TBitmap DecodeIco(const ByteSource& file, std::int64_t maxPixels = MaxBitmapPixels);
