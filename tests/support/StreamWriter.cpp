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

void AppendPng(png_structp png, png_bytep data, png_size_t size) {
    auto& out = *static_cast<Bytes*>(png_get_io_ptr(png));
    out.insert(out.end(), data, data + size);
}
void FlushPng(png_structp) {}

// The profile's bytes; the profile is closed.
Bytes Saved(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes out(size);
    cmsSaveProfileToMem(profile, out.data(), &size);
    cmsCloseProfile(profile);
    return out;
}

std::uint8_t Byte(std::uint32_t v, int shift) {
    return static_cast<std::uint8_t>(v >> shift);
}

} // namespace

Bytes EncodePng(const StoredPixels& pixels, PngKind kind, bool interlaced) {
    const auto w = static_cast<std::size_t>(pixels.Width);
    std::vector<std::uint32_t> palette;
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
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    const int type = kind == PngKind::Rgba8      ? PNG_COLOR_TYPE_RGB_ALPHA
                     : kind == PngKind::Gray8    ? PNG_COLOR_TYPE_GRAY
                     : kind == PngKind::Palette8 ? PNG_COLOR_TYPE_PALETTE
                                                 : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.Width),
                 static_cast<png_uint_32>(pixels.Height), kind == PngKind::Rgb16 ? 16 : 8, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> entries;
    for (const std::uint32_t c : palette) {
        entries.push_back({Byte(c, 16), Byte(c, 8), Byte(c, 0)});
    }
    if (!entries.empty()) {
        png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    }
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) {
        pointers.push_back(row.data());
    }
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes EncodeJpeg(const StoredPixels& pixels, int quality, bool progressive, JpegKind kind) {
    const bool gray = kind == JpegKind::Gray;
    const bool cmyk = kind == JpegKind::AdobeCmyk;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.Width);
    info.image_height = static_cast<JDIMENSION>(pixels.Height);
    info.input_components = gray ? 1 : cmyk ? 4 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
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
    const auto w = static_cast<std::size_t>(pixels.Width);
    Bytes row;
    while (info.next_scanline < info.image_height) {
        row.clear();
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t v = pixels.Values[info.next_scanline * w + x];
            if (gray) {
                row.push_back(Byte(v, 16));
            } else if (cmyk) {
                row.insert(row.end(), {Byte(v, 16), Byte(v, 8), Byte(v, 0), 255});
            } else {
                row.insert(row.end(), {Byte(v, 16), Byte(v, 8), Byte(v, 0)});
            }
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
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
    cmsFreeToneCurve(linear);
    return Saved(profile);
}

Bytes GrayProfile() {
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    return Saved(profile);
}

} // namespace bmpwriter
