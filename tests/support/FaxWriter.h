#pragma once

// Encodes 1-bit rows in the one-dimensional Modified Huffman fax code, and
// 24-bit rows in OS/2 RLE24 codes, for the OS/2 bitmaps that store them.

#include "BmpWriter.h"

namespace bmpwriter {

// pixels hold 0 (a "white" run) or 1 per pixel, rows top first; the code
// is written rows bottom first. eols puts an end-of-line code before each
// row and six after the last; lowBitFirst fills each byte from its low bit.
Bytes EncodeHuffman1D(const StoredPixels& pixels, bool eols, bool lowBitFirst);

// pixels hold 0x00RRGGBB colours, rows top first; rows bottom first in the
// code, runs of two or more as runs, the rest stored.
Bytes EncodeRle24(const StoredPixels& pixels);

} // namespace bmpwriter
