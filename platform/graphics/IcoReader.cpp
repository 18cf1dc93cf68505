#include "IcoReader.h"

#include "Exception.h"

// Placeholder until the real decoder lands.
TBitmap LoadIcoFile(const std::string& path) {
    throw Exception(FormatMessage("Cannot open file %s", path));
}

TBitmap DecodeIco(std::span<const std::uint8_t> /*file*/) {
    throw Exception("Icon image is not valid");
}
