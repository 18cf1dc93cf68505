#pragma once

#include "platform/graphics/TBitmap.h"
#include "tests/support/TestPictures.h"

#include <ostream>
#include <string>

// Writes the bitmap as an uncompressed 24-bit BMP file (through the shared
// writer).
void WriteBmp24(const std::string& path, const TBitmap& bitmap);

// Failure messages name a bitmap by its size.
inline void PrintTo(const TBitmap& b, std::ostream* os) {
    *os << b.Width() << "x" << b.Height() << " bitmap";
}
