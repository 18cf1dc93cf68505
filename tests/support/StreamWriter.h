#pragma once

// Encodes pictures as PNG and JPEG streams in memory, for the BMP and icon
// files that embed them (tests, the fuzzer's seed corpus).

#include "BmpWriter.h"

namespace bmpwriter {

enum class PngKind { Rgb8, Rgba8, Gray8, Rgb16, Palette8 };

// pixels hold 0xAARRGGBB colours (gray takes the red byte; a palette is
// made of the distinct colours, at most 256). A profile goes into an iCCP
// chunk, written by libpng.
Bytes EncodePng(const StoredPixels& pixels, PngKind kind, bool interlaced = false,
                const Bytes& profile = {});

enum class JpegKind { Rgb, Gray, AdobeCmyk };

// pixels hold 0x00RRGGBB colours (gray takes the red byte; CMYK is stored
// inverted, as Adobe's writers do, with no black ink). A profile goes into
// APP2 markers, split as libjpeg splits it.
Bytes EncodeJpeg(const StoredPixels& pixels, int quality, bool progressive = false,
                 JpegKind kind = JpegKind::Rgb, const Bytes& profile = {});

// Raw chunks and markers, for streams no library would write.

// A PNG stream with a chunk of that type and data put right after its
// header chunk, with the right CRC.
Bytes WithPngChunk(const Bytes& png, const std::string& type, const Bytes& data);

// The data of an iCCP chunk: a name, compression method 0, then a zlib
// stream of deflate's stored blocks holding deflated as it is.
Bytes IccpData(const Bytes& deflated);

// A JPEG stream with these APP2 segments (data after the length) put right
// after its start of image, in this order.
Bytes WithJpegApp2(const Bytes& jpeg, const std::vector<Bytes>& segments);

// The APP2 segments of an ICC profile: "ICC_PROFILE", each chunk's number
// and the count of chunks, then at most chunkBytes of the profile.
std::vector<Bytes> IccSegments(const Bytes& profile, std::size_t chunkBytes);

// An ICC profile: sRGB's primaries and white point with linear (gamma 1)
// curves, so a stored 128 means half the light and shows as sRGB's 188.
Bytes LinearRgbProfile();

// A grey profile (gamma 2.2), which describes no RGB picture.
Bytes GrayProfile();

// sRGB with its red and blue primaries swapped: a stored red shows as sRGB
// blue, so colours come out with red and blue exchanged.
Bytes SwappedPrimariesProfile();

// The profile grown to size bytes (a multiple of 4) of zeros after its
// tags, its header's length saying so: a large profile that still reads
// as the original.
Bytes Padded(Bytes profile, std::size_t size);

} // namespace bmpwriter
