// Writes the fuzzer's seed corpus: one small file of every layout the
// readers know, made with the tests' BMP writer.
// Usage: bmp_fuzz_corpus OUTPUT_DIR

#include "tests/support/BmpWriter.h"
#include "tests/support/FaxWriter.h"
#include "tests/support/StreamWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace bmpwriter;

namespace {

// Builds a test picture row by row. Halving x gives neighbouring pixels in pairs the same value,
// so the run-length encoders find runs. A period of 0 keeps the full value; any other keeps it
// below the period, as palette indices need. For x = 2, y = 1 the factor is 7 + 3 = 10 and the
// value 0x0A1E32, which a period of 16 reduces to 2.
StoredPixels Pixels(int width, int height, std::uint32_t period) {
    StoredPixels p{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto v = static_cast<std::uint32_t>(x / 2 * 7 + y * 3) * 0x010305u;
            p.Values.push_back(period == 0 ? v : v % period);
        }
    }
    return p;
}

// Up to 8 bits the layout gets a palette of 2 to the power of bits entries, capped at 20, so at 8
// bits pixel values can go past its end. A depth of 0, used for embedded PNG and JPEG data, also
// comes this way and gets one entry of 0. Entry 2 is 0x143658.
BmpLayout Layout(std::uint32_t header, std::uint16_t bits, std::uint32_t compression = 0) {
    BmpLayout layout;
    layout.HeaderSize = header;
    layout.BitsPerPixel = bits;
    layout.Compression = compression;
    if (bits <= 8) {
        for (std::uint32_t i = 0; i < (1u << bits) && i < 20; ++i) {
            layout.Palette.push_back(i * 0x0A1B2Cu & 0xFFFFFFu);
        }
    }
    return layout;
}

} // namespace

// Returns 2 without writing anything unless there is exactly one argument. The folder is created
// first because each seed is written straight into it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const auto put = [&dir](const std::string& name, const Bytes& bytes) {
        WriteFile(dir / name, bytes);
    };

    // Eight header sizes times seven depths give 56 files, h12_1.bmp to h124_32.bmp. Indexed
    // depths take their number of colours as the period, 16 at 4 bits, so that each index fits its
    // bits.
    for (const std::uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        for (const int depth : {1, 2, 4, 8, 16, 24, 32}) {
            const auto bits = static_cast<std::uint16_t>(depth);
            const std::uint32_t period = bits <= 8 ? 1u << bits : 0;
            put("h" + std::to_string(header) + "_" + std::to_string(bits) + ".bmp",
                EncodeBmp(Layout(header, bits), Pixels(7, 3, period)));
        }
    }
    BmpLayout topDown = Layout(40, 24);
    topDown.TopDown = true;
    put("top_down.bmp", EncodeBmp(topDown, Pixels(5, 4, 0)));
    // Compression 1 is RLE8 and 2 is RLE4. The odd width of 19 makes each row nine pairs and a
    // single last pixel.
    put("rle8.bmp", EncodeBmp(Layout(40, 8, 1), Pixels(19, 4, 256)));
    put("rle4.bmp", EncodeBmp(Layout(40, 4, 2), Pixels(19, 4, 16)));
    // Written by hand to get a delta: a run of three pixels of index 1, a move one right and one
    // down (column 3, row 0 to column 4, row 1), four literal pixels, end of line, two pixels of
    // index 5, end of bitmap.
    put("rle8_delta.bmp", WriteBmp(Layout(40, 8, 1), 6, 3,
                                   Bytes{3, 1, 0, 2, 1, 1, 0, 4, 1, 2, 3, 4, 0, 0, 2, 5, 0, 1}));
    // Compression 3 brings colour masks, here 5-6-5 at 16 bits and 10-10-10 with two alpha bits at
    // 32. A 40-byte header has no mask fields of its own, so its alpha mask needs compression 6;
    // the larger headers hold all four masks.
    for (const std::uint32_t header : {40u, 56u, 124u}) {
        BmpLayout fields = Layout(header, 16, 3);
        fields.Masks = {0xF800, 0x07E0, 0x001F, 0};
        put("fields16_" + std::to_string(header) + ".bmp", EncodeBmp(fields, Pixels(5, 3, 0)));
        fields = Layout(header, 32, header == 40 ? 6 : 3);
        fields.Masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};
        put("fields32_" + std::to_string(header) + ".bmp", EncodeBmp(fields, Pixels(5, 3, 0)));
    }
    BmpLayout gap = Layout(40, 8);
    gap.Gap = 9;
    gap.ColorsUsed = 5;
    put("gap.bmp", EncodeBmp(gap, Pixels(6, 2, 256)));

    std::vector<std::uint64_t> wide;
    // The count must stay at 5 × 3, the size given to PackRows64 and WriteBmp below.
    for (std::uint64_t i = 0; i < 15; ++i) {
        wide.push_back(i * 0x0801'1003'2005'0007u);
    }
    put("linear64.bmp", WriteBmp(Layout(40, 64), 5, 3, PackRows64(wide, 5, 3, false)));
    // Compression 5 marks embedded PNG data and 4 embedded JPEG data, with the depth usually left
    // at 0 because the embedded picture has its own.
    const StoredPixels colours = Pixels(9, 5, 0);
    put("png_rgb.bmp", WriteBmp(Layout(40, 0, 5), 9, 5, EncodePng(colours, PngKind::Rgb8)));
    put("png_palette.bmp",
        WriteBmp(Layout(124, 0, 5), 9, 5, EncodePng(Pixels(9, 5, 7), PngKind::Palette8)));
    put("png_interlaced.bmp",
        WriteBmp(Layout(40, 0, 5), 9, 5, EncodePng(colours, PngKind::Rgba8, true)));
    put("png_gray16.bmp", WriteBmp(Layout(40, 0, 5), 9, 5, EncodePng(colours, PngKind::Rgb16)));
    put("jpeg.bmp", WriteBmp(Layout(40, 0, 4), 9, 5, EncodeJpeg(colours, 80)));
    put("jpeg_progressive.bmp", WriteBmp(Layout(40, 0, 4), 9, 5, EncodeJpeg(colours, 80, true)));
    put("jpeg_gray.bmp",
        WriteBmp(Layout(40, 24, 4), 9, 5, EncodeJpeg(colours, 80, false, JpegKind::Gray)));
    put("jpeg_cmyk.bmp",
        WriteBmp(Layout(40, 0, 4), 9, 5, EncodeJpeg(colours, 80, false, JpegKind::AdobeCmyk)));
    put("png_iccp.bmp",
        WriteBmp(Layout(40, 0, 5), 9, 5,
                 EncodePng(colours, PngKind::Rgb8, false, SwappedPrimariesProfile())));
    put("jpeg_icc_chunks.bmp", WriteBmp(Layout(40, 0, 4), 9, 5,
                                        WithJpegApp2(EncodeJpeg(colours, 80),
                                                     IccSegments(SwappedPrimariesProfile(), 200))));
    put("os2_rle24.bmp", WriteBmp(Layout(64, 24, 4), 9, 5, EncodeRle24(Pixels(9, 5, 3))));
    // The header values 40, 24 and 4 and the size are those of jpeg_gray.bmp, so only the data
    // tells the two apart.
    put("info_rle24.bmp", WriteBmp(Layout(40, 24, 4), 9, 5, EncodeRle24(Pixels(9, 5, 0))));
    // A period of 2 leaves the values 0 and 1 that one-bit Huffman rows need. Compression 3 stands
    // for Huffman in these files, not for masks.
    const StoredPixels bits = Pixels(90, 4, 2);
    put("os2_huffman.bmp", WriteBmp(Layout(64, 1, 3), 90, 4, EncodeHuffman1D(bits, true, false)));
    put("os2_huffman_lsb.bmp",
        WriteBmp(Layout(64, 1, 3), 90, 4, EncodeHuffman1D(bits, false, true)));
    put("info_huffman.bmp", WriteBmp(Layout(40, 1, 3), 90, 4, EncodeHuffman1D(bits, true, true)));
    BmpLayout profiled = Layout(124, 24);
    profiled.ColourSpace = 0x4D424544; // "MBED"
    profiled.Intent = 4;
    profiled.Profile = LinearRgbProfile();
    put("profile_embedded.bmp", EncodeBmp(profiled, Pixels(6, 3, 0)));
    BmpLayout linked = Layout(124, 8);
    linked.ColourSpace = 0x4C494E4B; // "LINK"
    // A linked profile holds a zero-terminated file name in place of profile data.
    linked.Profile = {'a', '.', 'i', 'c', 'c', 0};
    put("profile_linked.bmp", EncodeBmp(linked, Pixels(6, 3, 20)));
    put("icon_png.ico", WriteIco({EncodeIconImage(Layout(40, 8), Pixels(8, 8, 256)),
                                  EncodePng(Pixels(12, 12, 0), PngKind::Rgba8)}));

    put("icon_one.ico", WriteIco({EncodeIconImage(Layout(40, 32), Pixels(4, 4, 0))}));
    // Two images share the size 16 × 16 and differ in depth, and the last entry is a PNG signature
    // with nothing after it.
    put("icon_many.ico", WriteIco({EncodeIconImage(Layout(40, 4), Pixels(8, 8, 16)),
                                   EncodeIconImage(Layout(40, 8), Pixels(16, 16, 256)),
                                   EncodeIconImage(Layout(40, 24), Pixels(16, 16, 0)),
                                   Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}}));
    return 0;
}
