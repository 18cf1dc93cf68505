#include "BmpReader.h"

#include "Exception.h"

// Placeholder until the real decoder lands.
TBitmap LoadBmpFile(const std::string& path) {
    throw Exception(FormatMessage("Cannot open file %s", path));
}

TBitmap DecodeBmp(std::span<const std::uint8_t> /*file*/) {
    throw Exception("Bitmap image is not valid");
}
