#pragma once

// Encodes pictures as PNG and JPEG streams in memory, for the BMP and icon
// files that embed them (tests, the fuzzer's seed corpus).

#include "BmpWriter.h"

namespace bmpwriter {

enum class PngKind { Rgb8, Rgba8, Gray8, Rgb16, Palette8 };

// pixels hold 0xAARRGGBB colours (gray takes the red byte; a palette is
// made of the distinct colours, at most 256).
Bytes EncodePng(const StoredPixels& pixels, PngKind kind, bool interlaced = false);

enum class JpegKind { Rgb, Gray, AdobeCmyk };

// pixels hold 0x00RRGGBB colours (gray takes the red byte; CMYK is stored
// inverted, as Adobe's writers do, with no black ink).
Bytes EncodeJpeg(const StoredPixels& pixels, int quality, bool progressive = false,
                 JpegKind kind = JpegKind::Rgb);

// An ICC profile: sRGB's primaries and white point with linear (gamma 1)
// curves, so a stored 128 means half the light and shows as sRGB's 188.
Bytes LinearRgbProfile();

// A grey profile (gamma 2.2), which describes no RGB picture.
Bytes GrayProfile();

} // namespace bmpwriter
