#pragma once

#include <cstdint>

// The one refusal of a picture beyond these limits, from a file or not.
inline constexpr const char* TooLargeMessage = "Bitmap image is too large";

// The largest picture the program accepts: 256 megapixels (1 GiB of pixels).
// Anything larger is refused before a byte is allocated.
constexpr std::int64_t MaxBitmapPixels = std::int64_t{256} * 1024 * 1024;

// The longest edge; keeps every row and coordinate computation inside int.
constexpr int MaxBitmapEdge = 1 << 20;

constexpr bool FitsBitmapLimits(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= MaxBitmapEdge && height <= MaxBitmapEdge &&
           width * height <= MaxBitmapPixels;
}
