#pragma once

#include "ByteStream.h"
#include "DibHeader.h"
#include "TBitmap.h"

#include <array>

// Decodes RLE8 or RLE4 pixel data into picture, which must already have the
// header's size. Throws Exception(invalidMessage) when the data ends before
// its end-of-bitmap code.
void DecodeRle(ByteStream& data, const DibHeader& header, const std::array<TPixel, 256>& palette,
               TBitmap& picture, const char* invalidMessage);
