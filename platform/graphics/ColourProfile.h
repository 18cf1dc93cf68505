#pragma once

#include "ByteSource.h"
#include "TBitmap.h"

#include <cstdint>
#include <span>
#include <vector>

// How a v5 header asks colours to be matched (its intent field, LCS_GM_*).
enum class DibIntent : std::uint32_t {
    Business = 1, // saturation
    Graphics = 2, // relative colorimetric
    Images = 4,   // perceptual
    AbsColorimetric = 8,
};

// Real profiles are a few kilobytes, large lookup tables a megabyte or two.
// No profile is read beyond this, wherever a file stores it.
inline constexpr std::uint32_t MaxProfileBytes = 4U * 1024 * 1024;

// A decoded picture and the ICC profile its data carries (empty when none).
struct ProfiledPicture {
    TBitmap Picture{};
    std::vector<std::uint8_t> Profile{};
};

// The profile a v5 header embeds at [offset, offset + size) of source, or
// nothing when it lies outside the source or is larger than MaxProfileBytes.
std::vector<std::uint8_t> ReadEmbeddedProfile(const ByteSource& source, std::uint64_t offset,
                                              std::uint32_t size);

// Converts picture from the ICC profile to sRGB, in place, matching colours
// as intent (a DibIntent value; perceptual when unknown) asks. A profile
// that is empty, larger than MaxProfileBytes, cannot be read or does not
// describe RGB is not the picture's fault: the picture stays as it is, shown
// as sRGB as pictures without a profile are, and the result is false.
bool ApplyProfile(std::span<const std::uint8_t> profile, std::uint32_t intent, TBitmap& picture);
