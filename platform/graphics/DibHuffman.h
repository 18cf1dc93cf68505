#pragma once

#include "ByteSource.h"
#include "DibHeader.h"
#include "TBitmap.h"

#include <array>
#include <cstdint>

// Decodes OS/2 1-bit Huffman data (the one-dimensional Modified Huffman
// code of fax machines) in [begin, end) into picture, which must already
// have the header's size. Throws DecodeError when the code is broken.
void DecodeHuffman1D(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                     const std::array<TPixel, 256>& palette, TBitmap& picture,
                     const DibContext& context);
