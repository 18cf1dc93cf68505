#pragma once

#include "ByteSource.h"
#include "DibHeader.h"
#include "TBitmap.h"

#include <cstdint>
#include <optional>

// Where one device-independent bitmap lies in a source.
struct DibLocation {
    std::uint64_t HeaderOffset = 0;
    // Where the pixels start: a BMP file says so; an icon's follow the colour
    // table (nullopt).
    std::optional<std::uint64_t> PixelOffset;
    std::uint64_t End = 0; // nothing at or past End belongs to this bitmap
};

// Decodes the bitmap whose info header was read into header.
TBitmap DecodeDib(const ByteSource& source, const DibHeader& header, const DibLocation& where,
                  const DibContext& context);

// Reads the header at where.HeaderOffset, then decodes.
TBitmap DecodeDib(const ByteSource& source, const DibLocation& where, const DibContext& context);
