#include "platform/graphics/BmpReader.h"

#include "HostileCase.h"
#include "PictureCompare.h"
#include "platform/graphics/ColourProfile.h"
#include "platform/graphics/Exception.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/FaxWriter.h"
#include "tests/support/StreamWriter.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace bmpwriter;

namespace {

constexpr TPixel Black = PixelOf(clBlack);
constexpr const char* NotValid = "Bitmap image is not valid";
constexpr const char* TooLarge = "Bitmap image is too large";

std::vector<std::uint32_t> TestPalette(std::size_t count) {
    std::vector<std::uint32_t> palette;
    for (std::size_t i = 0; i < count; ++i) {
        palette.push_back(RGB(static_cast<std::uint8_t>(i * 37 + 11),
                              static_cast<std::uint8_t>(255 - i * 53),
                              static_cast<std::uint8_t>((i * 91) ^ 0x5A)));
    }
    return palette;
}

struct Fixture {
    Bytes File;
    TBitmap Expected;
};

using ValueAt = std::function<std::uint32_t(int x, int y)>;

// Palette indices over every value the depth allows: where the palette is
// shorter, those pixels must come out black.
Fixture Indexed(const BmpLayout& layout, int width, int height, const ValueAt& valueAt = {}) {
    const std::uint32_t period = 1u << layout.BitsPerPixel;
    StoredPixels stored{width, height, {}};
    TBitmap want(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v =
                (valueAt ? valueAt(x, y) : static_cast<std::uint32_t>(x * 7 + y * 3)) % period;
            stored.Values.push_back(v);
            want.SetPixel(x, y, v < layout.Palette.size() ? PixelOf(layout.Palette[v]) : Black);
        }
    }
    return {EncodeBmp(layout, stored), std::move(want)};
}

// 24-bit colours, or 32-bit ones with junk in the unused top byte.
Fixture TrueColour(const BmpLayout& layout, int width, int height) {
    StoredPixels stored{width, height, {}};
    TBitmap want(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TColor colour =
                RGB(static_cast<std::uint8_t>(x * 19 + 7), static_cast<std::uint8_t>(y * 83 + 1),
                    static_cast<std::uint8_t>((x ^ y) * 29));
            stored.Values.push_back(colour | static_cast<std::uint32_t>((x * 13 + y) & 255) << 24);
            want.SetPixel(x, y, PixelOf(colour));
        }
    }
    return {EncodeBmp(layout, stored), std::move(want)};
}

// Bit-field pixels: each channel takes its full range (first pixel all ones,
// second all zeros, then a spread); bits outside the colour masks are set.
Fixture Fields(const BmpLayout& layout, std::array<std::uint32_t, 3> masks, int width, int height) {
    StoredPixels stored{width, height, {}};
    TBitmap want(width, height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = y * width + x;
            std::uint32_t word = ~(masks[0] | masks[1] | masks[2]);
            std::array<std::uint8_t, 3> expected{};
            for (std::size_t c = 0; c < 3; ++c) {
                if (masks[c] == 0) {
                    continue;
                }
                const int shift = std::countr_zero(masks[c]);
                const int bits = std::popcount(masks[c]);
                const std::uint32_t top = masks[c] >> shift;
                seed = seed * 1103515245u + 12345u;
                const std::uint32_t v = index == 0 ? top : index == 1 ? 0 : (seed >> 8) & top;
                word |= v << shift;
                expected[c] = static_cast<std::uint8_t>(bits > 8 ? v >> (bits - 8)
                                                                 : std::lround(v * 255.0 / top));
            }
            stored.Values.push_back(word);
            want.SetPixel(x, y, PixelOf(expected[0], expected[1], expected[2]));
        }
    }
    return {EncodeBmp(layout, stored), std::move(want)};
}

// 64-bit channels in signed 2.13 linear light, and the sRGB bytes they must
// become (worked out from sRGB's transfer function, outside the reader).
struct LinearStep {
    std::int16_t Value;
    std::uint8_t Srgb;
};
constexpr std::array<LinearStep, 13> LinearSteps{{{-32768, 0},
                                                  {-1, 0},
                                                  {0, 0},
                                                  {1, 0},
                                                  {25, 10},
                                                  {41, 16},
                                                  {1000, 98},
                                                  {4096, 188},
                                                  {6000, 222},
                                                  {8191, 255},
                                                  {8192, 255},
                                                  {9000, 255},
                                                  {32767, 255}}};

// Blue, green and red walk the steps out of phase; alpha varies and must not show.
Fixture Linear64(const BmpLayout& layout, int width, int height) {
    std::vector<std::uint64_t> values;
    TBitmap want(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y * width + x);
            const auto step = [i](std::size_t phase) {
                return LinearSteps[(i + phase) % LinearSteps.size()];
            };
            const LinearStep b = step(0);
            const LinearStep g = step(3);
            const LinearStep r = step(7);
            const auto bits = [](std::int16_t v) {
                return std::uint64_t{static_cast<std::uint16_t>(v)};
            };
            values.push_back(bits(b.Value) | bits(g.Value) << 16 | bits(r.Value) << 32 |
                             std::uint64_t{(i * 4099) & 0xFFFF} << 48);
            want.SetPixel(x, y, PixelOf(r.Srgb, g.Srgb, b.Srgb));
        }
    }
    return {WriteBmp(layout, width, height, PackRows64(values, width, height, layout.TopDown)),
            std::move(want)};
}

// Colours with every channel varying, alpha too (which must not show).
StoredPixels Colours(int width, int height) {
    StoredPixels p{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            p.Values.push_back(static_cast<std::uint32_t>((x * 40 + y * 7) & 255) << 24 |
                               RGB(static_cast<std::uint8_t>(x * 23 + 5),
                                   static_cast<std::uint8_t>(y * 61 + 2),
                                   static_cast<std::uint8_t>((x * y * 17) ^ 0x3C)));
        }
    }
    return p;
}

BmpLayout Layout(std::uint32_t headerSize, std::uint16_t bits, std::size_t paletteEntries = 0,
                 std::uint32_t compression = 0) {
    BmpLayout layout;
    layout.HeaderSize = headerSize;
    layout.BitsPerPixel = bits;
    layout.Palette = TestPalette(paletteEntries);
    layout.Compression = compression;
    return layout;
}

BmpLayout With(BmpLayout layout, const std::function<void(BmpLayout&)>& change) {
    change(layout);
    return layout;
}

constexpr std::array<std::uint32_t, 3> Masks555{0x7C00, 0x03E0, 0x001F};
constexpr std::array<std::uint32_t, 3> Masks565{0xF800, 0x07E0, 0x001F};

BmpLayout FieldsLayout(std::uint32_t headerSize, std::uint16_t bits,
                       std::array<std::uint32_t, 4> masks, std::uint32_t compression = 3) {
    BmpLayout layout = Layout(headerSize, bits, 0, compression);
    layout.Masks = masks;
    return layout;
}

struct VariantCase {
    const char* Name;
    friend void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.Name; }
    std::function<Fixture()> Make;
};

// 13 × 3 exercises row padding and a partial last byte at every depth.
constexpr int W = 13;
constexpr int H = 3;

// 0 and 1 per pixel in runs of every length from 0 up, make-up codes
// included (rows wider than 64 need them, wider than 1792 the shared ones).
StoredPixels Bits(int width, int height) {
    StoredPixels p{width, height, {}};
    for (int y = 0; y < height; ++y) {
        // Odd rows start black: their codes open with a white run of 0.
        std::uint32_t bit = static_cast<std::uint32_t>(y % 2);
        int run = 1 + y;
        for (int x = 0; x < width; ++x) {
            if (run == 0) {
                bit ^= 1;
                run = 1 + (x * 37 + y * 11) % (width < 100 ? 9 : 2000);
            }
            p.Values.push_back(bit);
            --run;
        }
    }
    return p;
}

Fixture Huffman(std::uint32_t headerSize, int width, int height, bool eols, bool lowBitFirst) {
    const StoredPixels bits = Bits(width, height);
    const BmpLayout layout = Layout(headerSize, 1, 2, 3);
    TBitmap want(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            want.SetPixel(
                x, y,
                PixelOf(layout.Palette[bits.Values[static_cast<std::size_t>(y * width + x)]]));
        }
    }
    return {WriteBmp(layout, width, height, EncodeHuffman1D(bits, eols, lowBitFirst)),
            std::move(want)};
}

Fixture Rle24(std::uint32_t headerSize) {
    StoredPixels colours{40, 4, {}};
    TBitmap want(40, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 40; ++x) {
            const TColor c = x < 12 + y ? RGB(200, static_cast<std::uint8_t>(y * 9), 7)
                                        : RGB(static_cast<std::uint8_t>(x * 5),
                                              static_cast<std::uint8_t>(y * 50 + x), 99);
            colours.Values.push_back(c);
            want.SetPixel(x, y, PixelOf(c));
        }
    }
    return {WriteBmp(Layout(headerSize, 24, 0, 4), 40, 4, EncodeRle24(colours)), std::move(want)};
}

// A BMP whose pixel data is a PNG stream of the colours.
Fixture EmbeddedPng(std::uint32_t headerSize, PngKind kind, bool interlaced = false,
                    bool topDown = false) {
    const StoredPixels colours = Colours(W, 5);
    BmpLayout layout = Layout(headerSize, 0, 0, 5);
    layout.TopDown = topDown;
    TBitmap want(W, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t v = colours.Values[static_cast<std::size_t>(y * W + x)];
            const auto red = static_cast<std::uint8_t>(v >> 16);
            want.SetPixel(x, y, kind == PngKind::Gray8 ? PixelOf(red, red, red) : PixelOf(v));
        }
    }
    return {WriteBmp(layout, W, 5, EncodePng(colours, kind, interlaced)), std::move(want)};
}

std::vector<VariantCase> VariantCases() {
    return {
        {"core_1bit",
         [] {
             return Indexed(Layout(12, 1, 2), W, H);
         }},
        {"core_4bit",
         [] {
             return Indexed(Layout(12, 4, 16), W, H);
         }},
        {"core_8bit_short_table",
         [] {
             return Indexed(Layout(12, 8, 10), W, H);
         }},
        {"core_24bit",
         [] {
             return TrueColour(Layout(12, 24), W, H);
         }},
        {"os2_16byte_8bit",
         [] {
             return Indexed(Layout(16, 8, 256), W, H);
         }},
        {"os2_64byte_4bit",
         [] {
             return Indexed(Layout(64, 4, 16), W, H);
         }},
        {"info_1bit",
         [] {
             return Indexed(Layout(40, 1, 2), W, H);
         }},
        {"info_2bit",
         [] {
             return Indexed(Layout(40, 2, 4), W, H);
         }},
        {"info_4bit",
         [] {
             return Indexed(Layout(40, 4, 16), W, H);
         }},
        {"info_8bit",
         [] {
             return Indexed(Layout(40, 8, 256), W, H);
         }},
        {"info_8bit_colours_used",
         [] {
             return Indexed(With(Layout(40, 8, 6), [](auto& l) { l.ColorsUsed = 6; }), W, H);
         }},
        {"info_4bit_table_cut_by_pixel_offset",
         [] {
             return Indexed(Layout(40, 4, 5), W, H);
         }},
        {"info_8bit_gap_before_pixels",
         [] {
             return Indexed(With(Layout(40, 8, 256), [](auto& l) { l.Gap = 37; }), W, H);
         }},
        {"info_16bit_default_555",
         [] {
             return Fields(Layout(40, 16), Masks555, W, H);
         }},
        {"info_24bit",
         [] {
             return TrueColour(Layout(40, 24), W, H);
         }},
        {"info_32bit_top_byte_ignored",
         [] {
             return TrueColour(Layout(40, 32), W, H);
         }},
        {"info_16bit_fields_565",
         [] {
             return Fields(FieldsLayout(40, 16, {0xF800, 0x07E0, 0x001F, 0}), Masks565, W, H);
         }},
        {"info_32bit_alpha_fields",
         [] {
             return Fields(FieldsLayout(40, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 6),
                           {0xFF, 0xFF00, 0xFF0000}, W, H);
         }},
        {"v2_32bit_fields_10_10_10",
         [] {
             return Fields(FieldsLayout(52, 32, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}),
                           {0x3FF00000, 0x000FFC00, 0x000003FF}, W, H);
         }},
        {"v3_16bit_fields_4_4_4_with_alpha",
         [] {
             return Fields(FieldsLayout(56, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}),
                           {0x0F00, 0x00F0, 0x000F}, W, H);
         }},
        {"v4_32bit_fields_odd_widths",
         [] {
             return Fields(FieldsLayout(108, 32, {0xFFF00000, 0x000F0000, 0x00000001, 0}),
                           {0xFFF00000, 0x000F0000, 0x00000001}, W, H);
         }},
        {"v5_16bit_fields_no_blue",
         [] {
             return Fields(FieldsLayout(124, 16, {0xF800, 0x07E0, 0, 0}), {0xF800, 0x07E0, 0}, W,
                           H);
         }},
        {"v5_24bit",
         [] {
             return TrueColour(Layout(124, 24), W, H);
         }},
        {"v5_8bit_rle",
         [] {
             return Indexed(Layout(124, 8, 256, 1), 600, 3, [](int x, int y) {
                 return x < 520 ? static_cast<std::uint32_t>(y + 1)
                                : static_cast<std::uint32_t>(x % 7);
             });
         }},
        {"info_8bit_rle_short_table",
         [] {
             return Indexed(Layout(40, 8, 3, 1), W, H,
                            [](int x, int y) { return static_cast<std::uint32_t>(x * x / 5 + y); });
         }},
        {"info_4bit_rle",
         [] {
             return Indexed(Layout(40, 4, 16, 2), 40, 3,
                            [](int x, int y) { return static_cast<std::uint32_t>(x * x / 7 + y); });
         }},
        {"info_64bit_linear",
         [] {
             return Linear64(Layout(40, 64), W, H);
         }},
        {"v5_64bit_linear_top_down",
         [] {
             return Linear64(With(Layout(124, 64), [](auto& l) { l.TopDown = true; }), W, H);
         }},
        {"os2_64byte_fields_that_leave_pixels_alone",
         [] {
             // The writer puts the masks where OS/2 keeps units, halftoning
             // (error diffusion, 1) and its two size values.
             return Indexed(With(Layout(64, 8, 256),
                                 [](auto& l) {
                                     l.Masks = {0, 0x00010000, 17, 33};
                                 }),
                            W, H);
         }},
        {"os2_rle24",
         [] {
             return Rle24(64);
         }},
        {"os2_short_rle24",
         [] {
             return Rle24(20);
         }},
        {"info_rle24_without_jpeg_marker",
         [] {
             return Rle24(40);
         }},
        {"os2_huffman_with_line_ends",
         [] {
             return Huffman(64, W, H, true, false);
         }},
        {"os2_huffman_without_line_ends",
         [] {
             return Huffman(64, 70, 6, false, false);
         }},
        {"os2_huffman_low_bit_first",
         [] {
             return Huffman(64, 70, 6, true, true);
         }},
        {"os2_huffman_long_runs",
         [] {
             return Huffman(64, 5000, 3, true, false);
         }},
        {"info_huffman_at_1_bit",
         [] {
             return Huffman(40, 130, 4, false, true);
         }},
        {"info_png_rgb",
         [] {
             return EmbeddedPng(40, PngKind::Rgb8);
         }},
        {"v5_png_rgba_alpha_ignored",
         [] {
             return EmbeddedPng(124, PngKind::Rgba8);
         }},
        {"info_png_gray",
         [] {
             return EmbeddedPng(40, PngKind::Gray8);
         }},
        {"info_png_16_bit_channels",
         [] {
             return EmbeddedPng(40, PngKind::Rgb16);
         }},
        {"info_png_palette",
         [] {
             return EmbeddedPng(40, PngKind::Palette8);
         }},
        {"info_png_interlaced",
         [] {
             return EmbeddedPng(40, PngKind::Rgba8, true);
         }},
        {"info_png_negative_height_keeps_stream_order",
         [] {
             return EmbeddedPng(108, PngKind::Rgb8, false, true);
         }},
        {"top_down_24bit",
         [] {
             return TrueColour(With(Layout(40, 24), [](auto& l) { l.TopDown = true; }), W, H);
         }},
        {"top_down_1bit",
         [] {
             return Indexed(With(Layout(40, 1, 2), [](auto& l) { l.TopDown = true; }), W, H);
         }},
        {"top_down_fields",
         [] {
             return Fields(With(FieldsLayout(56, 32, {0xFF0000, 0xFF00, 0xFF, 0}),
                                [](auto& l) { l.TopDown = true; }),
                           {0xFF0000, 0xFF00, 0xFF}, W, H);
         }},
        {"rows_in_several_chunks_24bit",
         [] {
             return TrueColour(Layout(40, 24), 300, 500);
         }},
        // A one-bit channel takes the table rather than arithmetic.
        {"info_16bit_fields_one_bit_red",
         [] {
             return Fields(FieldsLayout(40, 16, {0x8000, 0x7C00, 0x03E0, 0}),
                           {0x8000, 0x7C00, 0x03E0}, W, H);
         }},
        {"large_16bit_fields_one_bit_red",
         [] {
             return Fields(FieldsLayout(40, 16, {0x8000, 0x7C00, 0x03E0, 0}),
                           {0x8000, 0x7C00, 0x03E0}, 300, 250);
         }},
        {"large_16bit_fields_565",
         [] {
             return Fields(FieldsLayout(40, 16, {0xF800, 0x07E0, 0x001F, 0}), Masks565, 300, 250);
         }},
        {"rows_longer_than_a_chunk_24bit",
         [] {
             return TrueColour(Layout(40, 24), 45001, 2);
         }},
        {"rows_longer_than_a_chunk_8bit",
         [] {
             return Indexed(Layout(40, 8, 256), 140001, 2);
         }},
        // Stored runs and runs, over more codes than a read buffer holds.
        {"rle8_longer_than_a_buffer",
         [] {
             return Indexed(Layout(40, 8, 256, 1), 1001, 120, [](int x, int y) {
                 return static_cast<std::uint32_t>(x % 300 < 100 ? y : x * 7 + y);
             });
         }},
    };
}

class BmpVariant : public testing::TestWithParam<VariantCase> {};

TEST_P(BmpVariant, DecodesEveryPixel) {
    const Fixture f = GetParam().Make();
    EXPECT_EQ(Difference(DecodeBmp(f.File), f.Expected), "");
}

// From a file the pixels come through a read buffer, not from memory in place.
TEST_P(BmpVariant, DecodesTheSameFromAFile) {
    const Fixture f = GetParam().Make();
    const std::string path = testing::TempDir() + "variant-" + GetParam().Name + ".bmp";
    WriteFile(path, f.File);
    const TBitmap decoded = LoadBmpFile(path);
    std::filesystem::remove(path);
    EXPECT_EQ(Difference(decoded, f.Expected), "");
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpVariant, testing::ValuesIn(VariantCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// A 4 × 2 picture, 8 bits with a 4-colour table: fields at fixed offsets
// (width 18, height 22, depth 28, compression 30, pixel offset 10).
Bytes SmallBmp() {
    BmpLayout layout = Layout(40, 8, 4);
    layout.ColorsUsed = 4;
    return EncodeBmp(layout, StoredPixels{4, 2, {0, 1, 2, 3, 3, 2, 1, 0}});
}

Bytes Changed(const std::function<void(Bytes&)>& change, Bytes file = SmallBmp()) {
    change(file);
    return file;
}

Bytes Rle(std::uint16_t bits, Bytes codes, int height = 2) {
    BmpLayout layout = Layout(40, bits, 3, bits == 8 ? 1 : 2);
    layout.Palette = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    return WriteBmp(layout, 4, height, codes);
}

Bytes PngBmp() {
    return WriteBmp(Layout(40, 0, 0, 5), 6, 3, EncodePng(Colours(6, 3), PngKind::Rgb8));
}

Bytes JpegBmp() {
    return WriteBmp(Layout(40, 0, 0, 4), 16, 16, EncodeJpeg(Colours(16, 16), 90));
}

std::vector<HostileCase> HostileCases() {
    return {
        {"empty_file", {}, NotValid},
        {"not_bm", Changed([](Bytes& f) { f[0] = 'X'; }), NotValid},
        {"bitmap_array", Changed([](Bytes& f) { f[1] = 'A'; }), NotValid},
        {"file_header_only", Changed([](Bytes& f) { f.resize(14); }), NotValid},
        {"info_header_cut", Changed([](Bytes& f) { f.resize(30); }), NotValid},
        {"unknown_header_size", Changed([](Bytes& f) { PutLe32(f, 14, 100); }), NotValid},
        {"header_size_past_end", Changed([](Bytes& f) { PutLe32(f, 14, 0xFFFFFFFF); }), NotValid},
        {"zero_width", Changed([](Bytes& f) { PutLe32(f, 18, 0); }), NotValid},
        {"negative_width", Changed([](Bytes& f) { PutLe32(f, 18, 0xFFFFFFFC); }), NotValid},
        {"zero_height", Changed([](Bytes& f) { PutLe32(f, 22, 0); }), NotValid},
        {"depth_3", Changed([](Bytes& f) { PutLe16(f, 28, 3); }), NotValid},
        {"depth_0", Changed([](Bytes& f) { PutLe16(f, 28, 0); }), NotValid},
        {"depth_64_pixels_cut", Changed([](Bytes& f) { PutLe16(f, 28, 64); }), NotValid},
        {"depth_48", Changed([](Bytes& f) { PutLe16(f, 28, 48); }), NotValid},
        {"os2_rows_top_first",
         Changed([](Bytes& f) { PutLe16(f, 14 + 44, 1); },
                 EncodeBmp(Layout(64, 8, 4), StoredPixels{1, 1, {0}})),
         NotValid},
        {"os2_colour_table_of_indices",
         Changed([](Bytes& f) { PutLe32(f, 14 + 56, 0xFFFFFFFF); },
                 EncodeBmp(Layout(64, 8, 4), StoredPixels{1, 1, {0}})),
         NotValid},
        {"unknown_compression", Changed([](Bytes& f) { PutLe32(f, 30, 7); }), NotValid},
        {"jpeg_code_over_plain_pixels", Changed([](Bytes& f) { PutLe32(f, 30, 4); }), NotValid},
        {"png_code_over_plain_pixels", Changed([](Bytes& f) { PutLe32(f, 30, 5); }), NotValid},
        {"png_size_differs", Changed([](Bytes& f) { PutLe32(f, 18, 4); }, PngBmp()),
         "The PNG picture's size differs from the bitmap's"},
        {"png_cut_short", Changed([](Bytes& f) { f.resize(f.size() - 20); }, PngBmp()), NotValid},
        {"png_stream_broken", Changed([](Bytes& f) { f[f.size() - 30] ^= 0x55; }, PngBmp()),
         NotValid},
        {"png_past_limit_in_header",
         Changed(
             [](Bytes& f) {
                 PutLe32(f, 18, 20000);
                 PutLe32(f, 22, 20000);
             },
             PngBmp()),
         TooLarge},
        {"jpeg_size_differs", Changed([](Bytes& f) { PutLe32(f, 22, 17); }, JpegBmp()),
         "The JPEG picture's size differs from the bitmap's"},
        {"jpeg_cut_short", Changed([](Bytes& f) { f.resize(f.size() - 40); }, JpegBmp()), NotValid},
        {"jpeg_without_frame", Changed([](Bytes& f) { f.resize(14 + 40 + 2 + 18); }, JpegBmp()),
         NotValid},
        {"huffman_code_broken", WriteBmp(Layout(64, 1, 2, 3), 1, 1, Bytes{0xFF, 0xFF}), NotValid},
        {"huffman_run_past_row_end",
         WriteBmp(Layout(64, 1, 2, 3), 5, 1,
                  EncodeHuffman1D({9, 1, std::vector<std::uint32_t>(9, 0)}, true, false)),
         NotValid},
        {"huffman_row_cut",
         Changed(
             [](Bytes& f) { f.resize(f.size() - 9); },
             WriteBmp(Layout(64, 1, 2, 3), 900, 2, EncodeHuffman1D(Bits(900, 2), false, false))),
         NotValid},
        {"huffman_at_4_bits", WriteBmp(Layout(64, 4, 2, 3), 1, 1, Bytes{0, 0}), NotValid},
        {"rle24_at_8_bits", WriteBmp(Layout(64, 8, 2, 4), 1, 1, Bytes{0, 1}), NotValid},
        {"rle24_top_down",
         Changed([](Bytes& f) { PutLe32(f, 22, 0xFFFFFFFF); },
                 WriteBmp(Layout(64, 24, 0, 4), 1, 1, Bytes{0, 1})),
         NotValid},
        {"rle24_without_end", WriteBmp(Layout(64, 24, 0, 4), 2, 1, Bytes{2, 1, 2, 3}), NotValid},
        {"rle24_run_colour_cut", WriteBmp(Layout(64, 24, 0, 4), 2, 1, Bytes{2, 1, 2}), NotValid},
        {"rle24_stored_cut", WriteBmp(Layout(64, 24, 0, 4), 4, 1, Bytes{0, 3, 1, 2, 3, 4, 5, 6, 7}),
         NotValid},
        {"rle24_stored_padding_cut",
         WriteBmp(Layout(64, 24, 0, 4), 4, 1, Bytes{0, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9}), NotValid},
        {"rle4_at_8_bits", Changed([](Bytes& f) { PutLe32(f, 30, 2); }), NotValid},
        {"bit_fields_at_8_bits", Changed([](Bytes& f) { PutLe32(f, 30, 3); }), NotValid},
        {"bit_field_masks_cut",
         Changed(
             [](Bytes& f) { f.resize(60); },
             EncodeBmp(FieldsLayout(40, 16, {0xF800, 0x7E0, 0x1F, 0}), StoredPixels{1, 1, {0}})),
         NotValid},
        {"top_down_rle", Changed([](Bytes& f) { PutLe32(f, 22, 0xFFFFFFFE); }, Rle(8, {0, 1})),
         NotValid},
        {"width_past_edge", Changed([](Bytes& f) { PutLe32(f, 18, (1u << 20) + 1); }), TooLarge},
        {"area_past_limit", Changed([](Bytes& f) {
             PutLe32(f, 18, 20000);
             PutLe32(f, 22, 20000);
         }),
         TooLarge},
        {"height_int_min", Changed([](Bytes& f) { PutLe32(f, 22, 0x80000000); }), TooLarge},
        {"rle_area_past_limit",
         Changed(
             [](Bytes& f) {
                 PutLe32(f, 18, 20000);
                 PutLe32(f, 22, 20000);
             },
             Rle(8, {0, 1})),
         TooLarge},
        {"large_picture_tiny_file", Changed([](Bytes& f) {
             PutLe32(f, 18, 16000);
             PutLe32(f, 22, 16000);
         }),
         NotValid},
        {"pixel_offset_inside_headers", Changed([](Bytes& f) { PutLe32(f, 10, 20); }), NotValid},
        {"pixel_offset_zero", Changed([](Bytes& f) { PutLe32(f, 10, 0); }), NotValid},
        {"pixel_offset_past_end", Changed([](Bytes& f) { PutLe32(f, 10, 1000); }), NotValid},
        {"pixels_cut_short", Changed([](Bytes& f) { f.pop_back(); }), NotValid},
        {"rle_without_end", Rle(8, {2, 1}), NotValid},
        {"rle_stored_run_cut", Rle(8, {0, 4, 1, 1}), NotValid},
        {"rle_stored_run_padding_cut", Rle(8, {0, 3, 1, 1, 1}), NotValid},
        {"rle_delta_cut", Rle(8, {0, 2, 1}), NotValid},
        {"rle4_without_end", Rle(4, {2, 0x12, 0, 0}), NotValid},
    };
}

class BmpHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(BmpHostile, IsRefusedWithAClearMessage) {
    EXPECT_EQ(RefusalOf([](const Bytes& file) { return DecodeBmp(file); }, GetParam().File),
              GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpHostile, testing::ValuesIn(HostileCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// Run-length data that strays: palette red, green, blue; 4 × 2 pixels.
constexpr TPixel R = PixelOf(255, 0, 0);
constexpr TPixel G = PixelOf(0, 255, 0);
constexpr TPixel B = PixelOf(0, 0, 255);
constexpr TPixel K = Black;

struct RleCase {
    const char* Name;
    friend void PrintTo(const RleCase& c, std::ostream* os) { *os << c.Name; }
    Bytes File;
    std::vector<TPixel> Expected; // top row first
    int Height = 2;
};

std::vector<RleCase> RleCases() {
    return {
        {"run_past_row_end_is_dropped", Rle(8, {6, 1, 0, 0, 2, 2, 0, 1}), {B, B, R, R, G, G, G, G}},
        {"stored_run_past_row_end_is_dropped",
         Rle(8, {0, 5, 1, 2, 1, 2, 1, 0, 0, 0, 1, 2, 0, 1}),
         {B, R, R, R, G, B, G, B}},
        {"delta_moves_right_and_up",
         Rle(8, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}),
         {R, R, R, B, G, R, R, R}},
        {"delta_past_top_ends_the_codes", Rle(8, {1, 1, 0, 2, 0, 5}), {R, R, R, R, G, R, R, R}},
        {"end_of_line_past_top_ends_the_codes", Rle(8, {0, 0, 0, 0}), {R, R, R, R, R, R, R, R}},
        {"unreached_pixels_keep_first_colour", Rle(8, {0, 1}), {R, R, R, R, R, R, R, R}},
        {"index_past_table_is_black",
         Rle(8, {2, 7, 0, 0, 0, 3, 1, 9, 0, 0, 0, 1}),
         {G, K, R, R, K, K, R, R}},
        {"rle4_nibbles_alternate",
         Rle(4, {3, 0x12, 0, 0, 0, 3, 0x21, 0x20, 0, 1}),
         {B, G, B, R, G, B, G, R}},
        {"rle4_index_past_table_is_black", Rle(4, {4, 0x0F, 0, 1}), {R, R, R, R, R, K, R, K}},
        {"stored_run_after_a_gap",
         Rle(8, {0, 2, 2, 0, 0, 3, 1, 2, 1, 0, 0, 1}),
         {R, R, R, R, R, R, G, B}},
        {"gaps_between_runs_keep_first_colour",
         Rle(8, {1, 1, 0, 2, 2, 0, 1, 2, 0, 0, 0, 2, 1, 1, 1, 1, 0, 1}, 4),
         {R, R, R, R, R, G, R, R, R, R, R, R, G, R, R, B},
         4},
        {"delta_over_whole_rows_keeps_first_colour",
         Rle(8, {1, 1, 0, 2, 1, 2, 1, 2, 0, 1}, 4),
         {R, R, R, R, R, R, B, R, R, R, R, R, G, R, R, R},
         4},
    };
}

class BmpRle : public testing::TestWithParam<RleCase> {};

TEST_P(BmpRle, HasTheDefinedOutcome) {
    EXPECT_EQ(Difference(DecodeBmp(GetParam().File),
                         PictureOf(4, GetParam().Height, GetParam().Expected)),
              "");
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpRle, testing::ValuesIn(RleCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// JPEG is lossy: flat 8 × 8 blocks come back within a few steps of their colour.
struct JpegCase {
    const char* Name;
    friend void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.Name; }
    std::uint16_t HeaderBits; // what the header says; the stream's own depth counts
    bool Progressive;
    JpegKind Kind;
};

class BmpJpeg : public testing::TestWithParam<JpegCase> {};

TEST_P(BmpJpeg, DecodesBlocksToTheirColours) {
    const JpegCase& c = GetParam();
    constexpr std::array<TColor, 6> BlockColours{RGB(200, 30, 40), RGB(20, 180, 60),
                                                 RGB(40, 50, 220), RGB(250, 250, 250),
                                                 RGB(10, 10, 10),  RGB(128, 200, 90)};
    StoredPixels blocks{24, 16, {}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            blocks.Values.push_back(BlockColours[static_cast<std::size_t>(y / 8 * 3 + x / 8)]);
        }
    }
    const Bytes file = WriteBmp(Layout(40, c.HeaderBits, 0, 4), 24, 16,
                                EncodeJpeg(blocks, 95, c.Progressive, c.Kind));
    const TBitmap got = DecodeBmp(file);
    ASSERT_EQ(got.Width(), 24);
    ASSERT_EQ(got.Height(), 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            const TColor want = blocks.Values[static_cast<std::size_t>(y * 24 + x)];
            const TPixel pixel = got.Pixel(x, y);
            EXPECT_EQ(pixel >> 24, 0xFFu);
            for (const int shift : {16, 8, 0}) {
                const int wanted =
                    static_cast<int>((c.Kind == JpegKind::Gray ? want >> 16 : want >> shift) & 255);
                EXPECT_NEAR(static_cast<int>((pixel >> shift) & 255), wanted, 4)
                    << "pixel (" << x << ", " << y << ") channel " << shift;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpJpeg,
                         testing::Values(JpegCase{"baseline", 0, false, JpegKind::Rgb},
                                         JpegCase{"progressive", 0, true, JpegKind::Rgb},
                                         JpegCase{"gray", 0, false, JpegKind::Gray},
                                         JpegCase{"adobe_cmyk", 0, false, JpegKind::AdobeCmyk},
                                         JpegCase{"header_says_24_bits", 24, false, JpegKind::Rgb}),
                         [](const auto& c) { return std::string(c.param.Name); });

// Colour profiles: six levels stored on each channel of a 24-bit v5 file.
struct ProfileCase {
    const char* Name;
    friend void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.Name; }
    std::function<void(BmpLayout&)> Profile;
    std::function<void(Bytes&)> Damage;
    bool Converted; // else the file must read exactly as without a profile
};

constexpr std::array<std::uint8_t, 6> StoredLevels{0, 16, 64, 128, 192, 255};
// The same levels as linear light, encoded by sRGB's transfer function.
constexpr std::array<std::uint8_t, 6> LinearLevelsInSrgb{0, 71, 137, 188, 225, 255};

class BmpProfile : public testing::TestWithParam<ProfileCase> {};

TEST_P(BmpProfile, ConvertsEmbeddedProfilesOnly) {
    StoredPixels stored{6, 3, {}};
    TBitmap plain(6, 3);
    TBitmap linear(6, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Red steps along the row, green against it, blue by row.
            const auto at = [](int i) {
                return static_cast<std::size_t>(i);
            };
            const auto r = at(x);
            const auto g = at(5 - x);
            const auto b = at(y * 2);
            stored.Values.push_back(RGB(StoredLevels[r], StoredLevels[g], StoredLevels[b]));
            plain.SetPixel(x, y, PixelOf(StoredLevels[r], StoredLevels[g], StoredLevels[b]));
            linear.SetPixel(
                x, y, PixelOf(LinearLevelsInSrgb[r], LinearLevelsInSrgb[g], LinearLevelsInSrgb[b]));
        }
    }
    BmpLayout layout = Layout(124, 24);
    GetParam().Profile(layout);
    Bytes file = EncodeBmp(layout, stored);
    if (GetParam().Damage) {
        GetParam().Damage(file);
    }
    const TBitmap got = DecodeBmp(file);
    if (!GetParam().Converted) {
        EXPECT_EQ(Difference(got, plain), "");
        return;
    }
    ASSERT_EQ(got.Width(), 6);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            for (const int shift : {0, 8, 16}) {
                EXPECT_NEAR(static_cast<int>(got.Pixel(x, y) >> shift & 255),
                            static_cast<int>(linear.Pixel(x, y) >> shift & 255), 2)
                    << "pixel (" << x << ", " << y << ") channel " << shift;
            }
        }
    }
}

constexpr std::uint32_t Embedded = 0x4D424544; // "MBED"
constexpr std::uint32_t Linked = 0x4C494E4B;   // "LINK"

std::vector<ProfileCase> ProfileCases() {
    const auto embed = [](std::uint32_t intent) {
        return [intent](BmpLayout& l) {
            l.ColourSpace = Embedded;
            l.Intent = intent;
            l.Profile = LinearRgbProfile();
        };
    };
    return {
        {"embedded_perceptual", embed(4), {}, true},
        {"embedded_relative_colorimetric", embed(2), {}, true},
        {"embedded_intent_unknown", embed(77), {}, true},
        {"linked_file_never_opened",
         [](BmpLayout& l) {
             l.ColourSpace = Linked;
             const std::string name = "/etc/passwd";
             l.Profile.assign(name.begin(), name.end() + 1);
         },
         {},
         false},
        {"embedded_profile_cut_off_by_file_end", embed(4),
         [](Bytes& f) { f.resize(f.size() - 100); }, false},
        {"embedded_profile_broken", embed(4),
         [](Bytes& f) {
             for (std::size_t i = f.size() - 300; i < f.size(); ++i) {
                 f[i] = static_cast<std::uint8_t>(i * 7);
             }
         },
         false},
        {"embedded_size_past_end", embed(4), [](Bytes& f) { PutLe32(f, 14 + 116, 0xFFFFFFF0); },
         false},
        {"embedded_offset_past_end", embed(4), [](Bytes& f) { PutLe32(f, 14 + 112, 0xFFFFFFF0); },
         false},
        {"embedded_grey_profile_describes_no_rgb",
         [](BmpLayout& l) {
             l.ColourSpace = Embedded;
             l.Profile = GrayProfile();
         },
         {},
         false},
        // Whatever follows a profile's own length is not read.
        {"embedded_profile_at_the_bound",
         [embed](BmpLayout& l) {
             embed(4)(l);
             l.Profile.resize(MaxProfileBytes);
         },
         {},
         true},
        {"embedded_profile_past_the_bound",
         [embed](BmpLayout& l) {
             embed(4)(l);
             l.Profile.resize(MaxProfileBytes + 1);
         },
         {},
         false},
        {"no_profile", [](BmpLayout&) {}, {}, false},
    };
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpProfile, testing::ValuesIn(ProfileCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

TEST(Bmp, LastRowMayLackItsPadding) {
    Fixture f = TrueColour(Layout(40, 24), 3, 2); // 9 bytes a row, padded to 12
    f.File.resize(f.File.size() - 3);
    EXPECT_EQ(Difference(DecodeBmp(f.File), f.Expected), "");
}

} // namespace
