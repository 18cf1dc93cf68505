/*
 * Decodes a JPEG or PNG stream with libjpeg or libpng, one row at a time, into a buffer that is
 * thrown away afterwards. Both functions set the output format after reading the header and before
 * working out the row size, since the buffer depends on it. DoNotOptimize keeps the unused pixels
 * from being optimised away.
 */
#include "LibraryDecode.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

std::uint64_t LibjpegDecode(std::span<const std::uint8_t> stream) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, stream.data(), static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header sets a default colour space, so this must follow it. The format takes
    // four bytes a pixel, hence the 4 below.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t{info.output_width} * 4;
    const auto pixels =
        std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        // The library advances output_scanline itself, so it serves as both loop counter and row
        // index.
        JSAMPROW row = pixels.get() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    benchmark::DoNotOptimize(pixels.get());
    const std::uint64_t count = std::uint64_t{info.output_width} * info.output_height;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return count;
}

namespace {

// Read position in a stream in memory; Next never passes the stream's size.
struct PngInput {
    std::span<const std::uint8_t> Stream;
    std::size_t Next = 0;
};

void ReadPng(png_structp png, png_bytep out, png_size_t size) {
    auto& input = *static_cast<PngInput*>(png_get_io_ptr(png));
    // Compared with what is left, so the sum can't overflow. png_error doesn't return.
    if (size > input.Stream.size() - input.Next) {
        png_error(png, "stream ends early");
    }
    std::memcpy(out, input.Stream.data() + input.Next, size);
    input.Next += size;
}

} // namespace

std::uint64_t LibpngDecode(std::span<const std::uint8_t> stream) {
    PngInput input{stream};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &input, ReadPng);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    png_set_strip_16(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Applies the conversions requested above, so the row size read next includes them: 100 RGB
    // pixels take 400 bytes, not 300.
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes * height);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, pixels.get() + rowBytes * y, nullptr);
    }
    benchmark::DoNotOptimize(pixels.get());
    png_destroy_read_struct(&png, &info, nullptr);
    return std::uint64_t{width} * height;
}
