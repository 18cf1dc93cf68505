/*
 * Checks which image of an icon DecodeIco picks and how it refuses damaged files, with icons built
 * in memory. IconImage and PngIcon encode one image and pair it with the opaque bitmap it should
 * decode to, and WriteIco joins such images into a file. IcoChoice compares the decoded picture
 * with the one at the expected index, while IcoHostile compares the refusal message. The last test
 * reads through a source that throws, to keep a failing disk apart from a broken image.
 */
#include "platform/graphics/IcoReader.h"

#include "HostileCase.h"
#include "PictureCompare.h"
#include "platform/graphics/Exception.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/StreamWriter.h"

#include <gtest/gtest.h>

using namespace bmpwriter;

namespace {

constexpr const char* NotValid = "Icon image is not valid";

// Data is one image as it lies inside the icon, without a directory entry; WriteIco adds that.
struct Image {
    Bytes Data;
    TBitmap Expected;
};

// An icon image of the given depth: indexed depths get a full table; 32-bit
// pixels carry varying alpha, which must not show.
Image IconImage(std::uint16_t bits, int width, int height) {
    BmpLayout layout;
    layout.BitsPerPixel = bits;
    if (bits <= 8) {
        for (std::uint32_t i = 0; i < (1u << bits); ++i) {
            // As 41 is odd, the red byte differs for every one of up to 256 entries, so a wrongly
            // unpacked index shows as a wrong colour.
            layout.Palette.push_back(
                RGB(static_cast<std::uint8_t>(i * 41 + 3), static_cast<std::uint8_t>(i * 7), 200));
        }
    }
    StoredPixels stored{width, height, {}};
    TBitmap want(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                // Wraps to the size of the table: at 4 bits, x = 3 and y = 1 give 18 % 16 = 2.
                const std::uint32_t v = static_cast<std::uint32_t>(x * 5 + y * 3) % (1u << bits);
                stored.Values.push_back(v);
                want.SetPixel(x, y, PixelOf(layout.Palette[v]));
            } else {
                // Blue is 7 at 32 bits and 99 at 24, so images of one size but different depth can
                // be told apart.
                const TColor c = RGB(static_cast<std::uint8_t>(x * 30),
                                     static_cast<std::uint8_t>(y * 20), bits == 32 ? 7 : 99);
                // The alpha is the low byte of x * 60, so column 0 gets 0 and column 1 gets 60;
                // the expected pixel is made from c alone.
                stored.Values.push_back(c | static_cast<std::uint32_t>(x * 60) << 24);
                want.SetPixel(x, y, PixelOf(c));
            }
        }
    }
    return {EncodeIconImage(layout, stored), std::move(want)};
}

// A PNG image of the kind, its alpha varying (it must not show).
Image PngIcon(PngKind kind, int size) {
    StoredPixels stored{size, size, {}};
    TBitmap want(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const TColor c = RGB(static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 5),
                                 static_cast<std::uint8_t>(x ^ y));
            // The alpha starts again at 0 every 16 columns, as 16 * 16 = 256 no longer fits the
            // top byte.
            stored.Values.push_back(c | static_cast<std::uint32_t>(x * 16) << 24);
            want.SetPixel(x, y, PixelOf(c));
        }
    }
    return {EncodePng(stored, kind), std::move(want)};
}

// PNG stores integers high byte first, unlike the icon's own fields: 1u << 21 becomes 00 20 00 00.
// Writing past the end throws from at().
void PutBe32(Bytes& f, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        f.at(at + i) = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

// The signature, then the length and type of an IHDR chunk with none of its 13 data bytes, so
// there is no width or height to read.
Bytes PngImage() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
}

// The image with its last bytes gone: its header still ranks it, its pixels
// no longer decode.
Image Cut(Image image) {
    image.Data.resize(image.Data.size() / 2);
    return image;
}

struct ChoiceCase {
    const char* Name;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.Name; }
    std::vector<Image> Images; // in file order
    std::size_t Chosen;        // index of the image the reader must pick
};

std::vector<ChoiceCase> ChoiceCases() {
    // Size ranks before depth: in the last case the cut 32 × 32 image gives way to the 4-bit 16 ×
    // 16 one, not to the 24-bit 8 × 8 one. Where several images compete, the winner's place
    // varies, so always taking the first or the last would fail.
    return {
        {"single_32bit_alpha_ignored", {IconImage(32, 5, 4)}, 0},
        {"largest_wins", {IconImage(8, 16, 16), IconImage(4, 32, 32), IconImage(24, 8, 8)}, 1},
        {"deepest_of_equal_size_wins",
         {IconImage(4, 8, 8), IconImage(24, 8, 8), IconImage(8, 8, 8), IconImage(1, 8, 8)},
         1},
        {"png_passed_over", {Image{PngImage(), {}}, IconImage(24, 6, 6)}, 1},
        {"png_largest_wins", {IconImage(32, 16, 16), PngIcon(PngKind::Rgba8, 32)}, 1},
        {"png_256_beside_bitmaps",
         {IconImage(32, 48, 48), PngIcon(PngKind::Rgba8, 256), IconImage(8, 32, 32)},
         1},
        {"png_deeper_of_equal_size_wins",
         {PngIcon(PngKind::Rgb8, 16), PngIcon(PngKind::Rgba8, 16), IconImage(24, 16, 16)},
         1},
        {"broken_png_gives_way_to_bitmap",
         {IconImage(8, 16, 16), Cut(PngIcon(PngKind::Rgb8, 64))},
         0},
        {"best_with_broken_pixels_gives_way_to_next",
         {IconImage(24, 8, 8), Cut(IconImage(8, 32, 32)), IconImage(4, 16, 16)},
         2},
    };
}

class IcoChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(IcoChoice, DecodesTheLargestDeepestBitmap) {
    std::vector<Bytes> images;
    for (const Image& image : GetParam().Images) {
        images.push_back(image.Data);
    }
    const TBitmap got = DecodeIco(WriteIco(images));
    EXPECT_EQ(Difference(got, GetParam().Images[GetParam().Chosen].Expected), "");
}

INSTANTIATE_TEST_SUITE_P(Ico, IcoChoice, testing::ValuesIn(ChoiceCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// A file of one 8-bit 4 × 4 image: directory entry at 6 (size at 14, offset
// at 18), image at 22 (header height at 30).
Bytes SmallIco() {
    return WriteIco({IconImage(8, 4, 4).Data});
}

// The file is taken by value, so each case damages a copy of its own and may also resize it.
Bytes Changed(const std::function<void(Bytes&)>& change, Bytes file = SmallIco()) {
    change(file);
    return file;
}

std::vector<HostileCase> HostileCases() {
    // The height of 4 is stored doubled as 8, because an icon's header counts the mask rows too;
    // 0xFFFFFFF8 is therefore -8, and a height of 1 halves to no rows. The entry size 40 + 1024 +
    // 8 covers header, colour table and two of the four 4-byte rows. An offset of 0xFFFFFFF0 would
    // wrap if the size were added in 32 bits. In png_past_limit offset 16 is the IHDR width, whose
    // CRC is left as it was, so the size must be judged before the CRC.
    return {
        {"empty_file", {}, NotValid},
        {"reserved_word_set", Changed([](Bytes& f) { f[0] = 1; }), NotValid},
        {"cursor_type", Changed([](Bytes& f) { f[2] = 2; }), NotValid},
        {"no_images", Changed([](Bytes& f) { f[4] = 0; }), NotValid},
        {"directory_cut", Changed([](Bytes& f) { f.resize(15); }), NotValid},
        {"image_outside_file", Changed([](Bytes& f) { PutLe32(f, 18, 0xFFFFFFF0); }), NotValid},
        {"image_size_past_end", Changed([](Bytes& f) { PutLe32(f, 14, 0x7FFFFFFF); }), NotValid},
        {"pixels_cut_by_entry_size", Changed([](Bytes& f) { PutLe32(f, 14, 40 + 1024 + 8); }),
         NotValid},
        {"one_row_high_header", Changed([](Bytes& f) { PutLe32(f, 30, 1); }), NotValid},
        {"top_down_header", Changed([](Bytes& f) { PutLe32(f, 30, 0xFFFFFFF8); }), NotValid},
        {"header_size_unknown", Changed([](Bytes& f) { PutLe32(f, 22, 7); }), NotValid},
        {"only_png_header_cut", WriteIco({PngImage()}), NotValid},
        {"only_png_broken", WriteIco({Cut(PngIcon(PngKind::Rgb8, 32)).Data}), NotValid},
        {"png_past_limit",
         WriteIco({Changed([](Bytes& f) { PutBe32(f, 16, 1u << 21); },
                           PngIcon(PngKind::Rgba8, 4).Data)}),
         "Bitmap image is too large"},
        {"too_large", Changed([](Bytes& f) { PutLe32(f, 26, 1u << 21); }),
         "Bitmap image is too large"},
    };
}

class IcoHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(IcoHostile, IsRefusedWithAClearMessage) {
    EXPECT_EQ(RefusalOf([](const Bytes& file) { return DecodeIco(file); }, GetParam().File),
              GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Ico, IcoHostile, testing::ValuesIn(HostileCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// Reads as a file whose disk fails once the image itself is reached.
class FailingSource final : public ByteSource {
public:
    // Keeps a reference, so the bytes must outlive the source.
    explicit FailingSource(const Bytes& bytes)
        : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override {
        // The directory ends at 6 + 16 = 22 for one image, so reads that start within it succeed
        // and the first read of the image throws.
        if (offset >= 22) {
            throw Exception("Cannot read file icon.ico");
        }
        return MemorySource(bytes_).Read(offset, out);
    }

private:
    const Bytes& bytes_;
};

// A broken image makes the reader try the next one, but a failed read must not be treated that
// way: it would end as NotValid and hide the real cause.
TEST(Ico, ReadFailureIsReportedAsSuch) {
    const Bytes file = SmallIco();
    EXPECT_EQ(RefusalOf([](const Bytes& f) { return DecodeIco(FailingSource(f)); }, file),
              "Cannot read file icon.ico");
}

} // namespace
