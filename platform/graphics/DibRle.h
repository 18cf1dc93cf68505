#pragma once

#include "ByteStream.h"
#include "DibHeader.h"
#include "TBitmap.h"

#include <array>

// Decode run-length pixel data into picture, which must already have the
// header's size. Both throw the context's DecodeError when the data ends
// before its end-of-bitmap code.

// RLE8 or RLE4, as the header's compression says.
void DecodeRle(ByteStream& data, const DibHeader& header, const std::array<TPixel, 256>& palette,
               TBitmap& picture, const DibContext& context);

// OS/2 RLE24: the codes of RLE8 with colours of three bytes.
void DecodeRle24(ByteStream& data, TBitmap& picture, const DibContext& context);
