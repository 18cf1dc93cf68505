#pragma once

#include "ByteSource.h"
#include "ColourProfile.h"
#include "DibHeader.h"
#include "TBitmap.h"

#include <cstdint>
#include <optional>

// What a PNG stream's header says, read before any decoding.
struct PngFacts {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    int BitsPerPixel = 0; // sample depth × channels
};

// The facts of the PNG stream in [begin, end), or nullopt when the bytes
// there do not start with a PNG signature and header chunk.
std::optional<PngFacts> PeekPng(const ByteSource& source, std::uint64_t begin, std::uint64_t end);

// Decodes the PNG stream in [begin, end) into an opaque picture: its alpha
// is not read, as a bitmap's is not. With expected (the size a BMP header
// gives), a stream of any other size is refused; without it the stream's
// own size is checked against the context's limit before anything is
// allocated. The stream's ICC profile (its iCCP chunk) comes with the
// pixels, unapplied; a broken one is dropped. Throws DecodeError; read
// failures pass through.
ProfiledPicture DecodePng(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                          std::optional<PngFacts> expected, const DibContext& context);
