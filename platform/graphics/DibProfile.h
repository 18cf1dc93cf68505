#pragma once

#include "ByteSource.h"
#include "TBitmap.h"

#include <cstdint>

// How a v5 header asks colours to be matched (its intent field, LCS_GM_*).
enum class DibIntent : std::uint32_t {
    Business = 1, // saturation
    Graphics = 2, // relative colorimetric
    Images = 4,   // perceptual
    AbsColorimetric = 8,
};

// Converts picture from the colour profile embedded at [offset, offset +
// size) of source to sRGB, in place. A profile that cannot be read, lies
// outside the source, is larger than a sane profile or does not describe RGB
// leaves the picture as it is: it is shown as sRGB, as files without a
// profile are. Little CMS is loaded only for a profile that passes those
// checks; a library that cannot be loaded throws Exception.
void ApplyEmbeddedProfile(const ByteSource& source, std::uint64_t offset, std::uint32_t size,
                          std::uint32_t intent, TBitmap& picture);
