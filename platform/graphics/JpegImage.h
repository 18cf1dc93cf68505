#pragma once

#include "ByteSource.h"
#include "ColourProfile.h"
#include "DibHeader.h"
#include "TBitmap.h"

#include <cstdint>

// True when the bytes at begin open a JPEG stream (its start-of-image marker).
bool StartsJpeg(const ByteSource& source, std::uint64_t begin, std::uint64_t end);

// Decodes the JPEG stream in [begin, end), which must be width × height
// pixels, as the BMP header that holds it says. The stream's ICC profile
// (ReadJpegProfile) comes with the pixels, unapplied. Throws DecodeError;
// read failures pass through.
ProfiledPicture DecodeJpeg(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                           int width, int height, const DibContext& context);
