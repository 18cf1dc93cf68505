#pragma once

#include "ByteStream.h"
#include "DibHeader.h"
#include "TBitmap.h"

// Decodes OS/2 RLE24 pixel data into picture, which must already have the
// header's size. Throws DecodeError when the data ends before its
// end-of-bitmap code.
void DecodeRle24(ByteStream& data, TBitmap& picture, const DibContext& context);
