#pragma once

#include "ByteSource.h"
#include "DibHeader.h"
#include "TBitmap.h"

#include <cstdint>

// True when the bytes at begin open a JPEG stream (its start-of-image marker).
bool StartsJpeg(const ByteSource& source, std::uint64_t begin, std::uint64_t end);

// Decodes the JPEG stream in [begin, end), which must be width × height
// pixels, as the BMP header that holds it says. Throws DecodeError; read
// failures pass through.
TBitmap DecodeJpeg(const ByteSource& source, std::uint64_t begin, std::uint64_t end, int width,
                   int height, const DibContext& context);
