#pragma once

#include "Limits.h"
#include "TBitmap.h"

#include <cstdint>
#include <span>
#include <string>

// Reads a Windows BMP file. Throws Exception "Cannot open file <path>" when the
// path is not a readable regular file, and "Bitmap image is not valid" (or a
// more specific message) when its contents cannot be decoded.
TBitmap LoadBmpFile(const std::string& path);

// Decodes a whole BMP file held in memory; same errors as LoadBmpFile.
// maxPixels may tighten the size limit (the fuzzer does, to stay quick).
TBitmap DecodeBmp(std::span<const std::uint8_t> file, std::int64_t maxPixels = MaxBitmapPixels);
