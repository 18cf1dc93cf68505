/*
 * Turns pixel values into PNG and JPEG streams in memory through libpng and libjpeg, makes small
 * ICC profiles with lcms, and splices hand-built chunks and markers into finished streams. Both
 * encoders repack the 32-bit values row by row into the byte order the library wants and collect
 * its output in a Bytes. The profile makers end in Saved, and their bytes go either to an
 * encoder's profile argument or through IccpData and WithPngChunk, or IccSegments and
 * WithJpegApp2, when a test lays the data out itself. The splicing functions insert at fixed
 * offsets without parsing, so they need a stream that starts with its signature. No state is kept
 * between calls.
 */
#include "StreamWriter.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <lcms2.h>
#include <png.h>
#include <stdexcept>

namespace bmpwriter {

namespace {

// libpng calls this with each piece of output; the I/O pointer is the vector that EncodePng gave
// to png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t size) {
    auto& out = *static_cast<Bytes*>(png_get_io_ptr(png));
    out.insert(out.end(), data, data + size);
}
// Nothing is buffered, so there is nothing to flush, but the function has to exist: given a null
// pointer, libpng would use its own flush, which expects a FILE.
void FlushPng(png_structp) {}

std::uint8_t Byte(std::uint32_t v, int shift) {
    return static_cast<std::uint8_t>(v >> shift);
}

// Overwrites four bytes that must already exist, highest first: 0x11223344 is stored as 11 22 33
// 44.
void PutBe32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<std::size_t>(i)] = Byte(v, 24 - 8 * i);
    }
}

void AppendBe32(Bytes& out, std::uint32_t v) {
    out.resize(out.size() + 4);
    PutBe32(out, out.size() - 4, v);
}

// PNG's CRC-32 (the reflected polynomial 0xEDB88320), bit by bit.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - 1 wraps to all ones and 0 - 0 stays zero, so the polynomial is applied only when
            // the bit shifted out is 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The profile's bytes; the profile is closed.
Bytes Saved(cmsHPROFILE profile) {
    // The first call, without a buffer, only reports the size needed; the second fills a buffer of
    // exactly that size.
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes out(size);
    cmsSaveProfileToMem(profile, out.data(), &size);
    cmsCloseProfile(profile);
    return out;
}

} // namespace

Bytes EncodePng(const StoredPixels& pixels, PngKind kind, bool interlaced, const Bytes& profile) {
    const auto w = static_cast<std::size_t>(pixels.Width);
    std::vector<std::uint32_t> palette;
    // The palette lists colours in the order they first appear, with alpha masked off, so pixels
    // that differ only in alpha share an entry. The rows store positions in this list as single
    // bytes, hence the limit of 256.
    if (kind == PngKind::Palette8) {
        for (const std::uint32_t v : pixels.Values) {
            if (std::find(palette.begin(), palette.end(), v & 0xFFFFFFu) == palette.end()) {
                palette.push_back(v & 0xFFFFFFu);
            }
        }
    }
    std::vector<Bytes> rows;
    for (int y = 0; y < pixels.Height; ++y) {
        Bytes row;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t v = pixels.Values[static_cast<std::size_t>(y) * w + x];
            switch (kind) {
            case PngKind::Rgb8:
                row.insert(row.end(), {Byte(v, 16), Byte(v, 8), Byte(v, 0)});
                break;
            case PngKind::Rgba8:
                row.insert(row.end(), {Byte(v, 16), Byte(v, 8), Byte(v, 0), Byte(v, 24)});
                break;
            case PngKind::Gray8:
                row.push_back(Byte(v, 16));
                break;
            case PngKind::Rgb16: // each 8-bit value widened exactly (× 257)
                // Writing a byte twice gives 257 times its value: 0xAB becomes 0xABAB. Since both
                // halves are equal, the order of bytes within a sample doesn't matter.
                row.insert(row.end(), {Byte(v, 16), Byte(v, 16), Byte(v, 8), Byte(v, 8), Byte(v, 0),
                                       Byte(v, 0)});
                break;
            case PngKind::Palette8:
                row.push_back(static_cast<std::uint8_t>(
                    std::find(palette.begin(), palette.end(), v & 0xFFFFFFu) - palette.begin()));
                break;
            }
        }
        rows.push_back(std::move(row));
    }

    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a nonzero result. The structs are freed
    // first, then the error goes on as an exception.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    const int type = kind == PngKind::Rgba8      ? PNG_COLOR_TYPE_RGB_ALPHA
                     : kind == PngKind::Gray8    ? PNG_COLOR_TYPE_GRAY
                     : kind == PngKind::Palette8 ? PNG_COLOR_TYPE_PALETTE
                                                 : PNG_COLOR_TYPE_RGB;
    // The header fields go in before the profile and the palette, because libpng checks both
    // against the colour type, and the palette's length against the bit depth.
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.Width),
                 static_cast<png_uint_32>(pixels.Height), kind == PngKind::Rgb16 ? 16 : 8, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!profile.empty()) {
        png_set_iCCP(png, info, "icc", PNG_COMPRESSION_TYPE_BASE, profile.data(),
                     static_cast<png_uint_32>(profile.size()));
    }
    std::vector<png_color> entries;
    for (const std::uint32_t c : palette) {
        entries.push_back({Byte(c, 16), Byte(c, 8), Byte(c, 0)});
    }
    // Only Palette8 fills the palette, so the other kinds get no PLTE chunk.
    if (!entries.empty()) {
        png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    }
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) {
        pointers.push_back(row.data());
    }
    // libpng keeps these pointers and doesn't copy the pixels, so rows and pointers must stay
    // alive and unmoved until png_write_png has returned.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes EncodeJpeg(const StoredPixels& pixels, int quality, bool progressive, JpegKind kind,
                 const Bytes& profile) {
    const bool gray = kind == JpegKind::Gray;
    const bool cmyk = kind == JpegKind::AdobeCmyk;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler prints the message and exits the process, so an error here doesn't
    // become an exception as it does in EncodePng.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer, libjpeg allocates the memory itself and leaves it to the caller to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.Width);
    info.image_height = static_cast<JDIMENSION>(pixels.Height);
    info.input_components = gray ? 1 : cmyk ? 4 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults are derived from the input colour space, so that must be set before this call.
    // Quality, sampling and progression come after it, or the defaults would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (!gray) {
        for (int c = 0; c < info.num_components;
             ++c) { // no chroma subsampling: colours stay where drawn
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    }
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    if (!profile.empty()) {
        // The profile's markers belong between the start of compression and the first scanline;
        // libjpeg refuses them at any other time.
        jpeg_write_icc_profile(&info, profile.data(), static_cast<unsigned>(profile.size()));
    }
    const auto w = static_cast<std::size_t>(pixels.Width);
    Bytes row;
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the source
    // row.
    while (info.next_scanline < info.image_height) {
        row.clear();
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t v = pixels.Values[info.next_scanline * w + x];
            if (gray) {
                row.push_back(Byte(v, 16));
            } else if (cmyk) {
                // In the inverted form 255 means no ink, so red, green and blue serve directly as
                // cyan, magenta and yellow. Pure red 0xFF0000 becomes 255, 0, 0, 255: no cyan,
                // full magenta and yellow, no black.
                row.insert(row.end(), {Byte(v, 16), Byte(v, 8), Byte(v, 0), 255});
            } else {
                row.insert(row.end(), {Byte(v, 16), Byte(v, 8), Byte(v, 0)});
            }
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress, as libjpeg may move the buffer
    // while it grows. The bytes are copied out before the buffer is freed.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

Bytes LinearRgbProfile() {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The profile holds its own copy of the curve, so the curve can go before Saved writes the
    // profile. One curve serves all three channels and is freed once.
    cmsFreeToneCurve(linear);
    return Saved(profile);
}

Bytes GrayProfile() {
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    // The D50 white point belongs to lcms and must not be freed.
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    return Saved(profile);
}

Bytes SwappedPrimariesProfile() {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.15, 0.06, 1.0}, {0.30, 0.60, 1.0}, {0.64, 0.33, 1.0}};
    // The parameters are g, a, b, c, d of lcms's type 4 curve: (aX + b)^g from d upwards, cX below
    // it. An input of 1 gives (1/1.055 + 0.055/1.055)^2.4 = 1, and 0.04 lies below d and gives
    // 0.04/12.92, about 0.0031.
    const cmsFloat64Number srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return Saved(profile);
}

Bytes Padded(Bytes profile, std::size_t size) {
    profile.resize(size);
    // An ICC header begins with the profile's size, big-endian: 70000 is written as 00 01 11 70. A
    // size below the profile's own would cut tags off, so size must be at least that.
    PutBe32(profile, 0, static_cast<std::uint32_t>(size));
    return profile;
}

Bytes WithPngChunk(const Bytes& png, const std::string& type, const Bytes& data) {
    Bytes chunk;
    AppendBe32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length, hence the 4 bytes skipped. The length above
    // counts the data alone, so 3 bytes of data make a chunk of 15.
    AppendBe32(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));
    // Signature (8 bytes), then the header chunk: length, type, 13 bytes, CRC.
    constexpr std::size_t AfterHeader = 8 + 4 + 4 + 13 + 4;
    Bytes out = png;
    out.insert(out.begin() + AfterHeader, chunk.begin(), chunk.end());
    return out;
}

Bytes IccpData(const Bytes& profile) {
    Bytes out{'i', 'c', 'c', 0, 0, 0x78, 0x01}; // name, method, zlib header
    std::size_t at = 0;
    // A stored block's length has 16 bits, so 70000 bytes become a block of 65535 and a last one
    // of 4465. The body runs at least once, so empty input still gets the final block that ends
    // the stream.
    do {
        const std::size_t size = std::min<std::size_t>(profile.size() - at, 0xFFFF);
        const bool last = at + size == profile.size();
        const auto len = static_cast<std::uint16_t>(size);
        // The first byte is 1 on the last block, otherwise 0. The length and its complement
        // follow, low byte first: 4465 is 0x1171, written as 71 11 8E EE.
        out.insert(out.end(), {static_cast<std::uint8_t>(last ? 1 : 0), Byte(len, 0), Byte(len, 8),
                               Byte(~len & 0xFFFFu, 0), Byte(~len & 0xFFFFu, 8)});
        out.insert(out.end(), profile.begin() + static_cast<std::ptrdiff_t>(at),
                   profile.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < profile.size());
    // Adler-32 of the uncompressed bytes, which ends a zlib stream. Bytes 1 and 2 give a = 4 and b
    // = 6, so 0x00060004. Unlike the block lengths, it is stored high byte first.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t v : profile) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    AppendBe32(out, b << 16 | a);
    return out;
}

Bytes WithJpegApp2(const Bytes& jpeg, const std::vector<Bytes>& segments) {
    Bytes markers;
    for (const Bytes& segment : segments) {
        // A segment's length counts its own two bytes: 114 bytes of data give 116. Only 16 bits
        // are written, so a segment can hold at most 65533 bytes.
        const auto length = static_cast<std::uint32_t>(segment.size() + 2);
        markers.insert(markers.end(), {0xFF, 0xE2, Byte(length, 8), Byte(length, 0)});
        markers.insert(markers.end(), segment.begin(), segment.end());
    }
    Bytes out = jpeg;
    out.insert(out.begin() + 2, markers.begin(), markers.end()); // after the start of image
    return out;
}

std::vector<Bytes> IccSegments(const Bytes& profile, std::size_t chunkBytes) {
    // Rounds up: 250 bytes in chunks of 100 make 3 segments, the last with 50. chunkBytes must not
    // be 0, and an empty profile gives no segments. Number and count are single bytes, numbered
    // from 1, so at most 255 chunks can be described. With the 14 bytes put before each chunk,
    // chunkBytes may be up to 65519 for WithJpegApp2.
    const std::size_t count = (profile.size() + chunkBytes - 1) / chunkBytes;
    std::vector<Bytes> segments;
    for (std::size_t i = 0; i < count; ++i) {
        Bytes segment{'I',
                      'C',
                      'C',
                      '_',
                      'P',
                      'R',
                      'O',
                      'F',
                      'I',
                      'L',
                      'E',
                      0,
                      static_cast<std::uint8_t>(i + 1),
                      static_cast<std::uint8_t>(count)};
        const auto from = profile.begin() + static_cast<std::ptrdiff_t>(i * chunkBytes);
        segment.insert(segment.end(), from,
                       from + static_cast<std::ptrdiff_t>(
                                  std::min(chunkBytes, profile.size() - i * chunkBytes)));
        segments.push_back(std::move(segment));
    }
    return segments;
}

} // namespace bmpwriter
