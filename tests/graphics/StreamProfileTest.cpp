// The ICC profile a PNG or JPEG stream inside a bitmap carries: iCCP, or
// APP2 segments. It is used as a v5 header's profile is, and a broken one is
// passed over as a header's is.

#include "HostileCase.h"
#include "PictureCompare.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/ColourProfile.h"
#include "platform/graphics/FileSource.h"
#include "platform/graphics/IcoReader.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/StreamWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace bmpwriter;

namespace {

constexpr std::uint32_t Embedded = 0x4D424544; // "MBED"

// Flat 8 × 8 blocks, which JPEG keeps within a few steps of their colour.
// Red and blue differ in each block that is not grey, so a profile that
// swaps them shows.
StoredPixels Blocks() {
    constexpr std::array<std::uint32_t, 6> Colours{0xC81E28, 0x14B43C, 0x2832DC,
                                                   0xFAFAFA, 0x0A0A0A, 0x80C85A};
    StoredPixels blocks{24, 16, {}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            blocks.Values.push_back(Colours[static_cast<std::size_t>(y / 8 * 3 + x / 8)]);
        }
    }
    return blocks;
}

Bytes Png(const Bytes& profile = {}) {
    return EncodePng(Blocks(), PngKind::Rgb8, false, profile);
}

Bytes Jpeg(const Bytes& profile = {}) {
    return EncodeJpeg(Blocks(), 95, false, JpegKind::Rgb, profile);
}

// The stream in a bitmap (compression 5 for PNG, 4 for JPEG); with a header
// profile, in a v5 header that embeds it.
Bytes InBmp(const Bytes& stream, const Bytes& headerProfile = {}) {
    BmpLayout layout;
    layout.BitsPerPixel = 0;
    layout.Compression = stream[0] == 0x89 ? 5 : 4;
    if (!headerProfile.empty()) {
        layout.HeaderSize = 124;
        layout.ColourSpace = Embedded;
        layout.Intent = 4;
        layout.Profile = headerProfile;
    }
    return WriteBmp(layout, 24, 16, stream);
}

// A PNG stream whose first chunk after its header is this iCCP.
Bytes PngWithIccp(const Bytes& data) {
    return WithPngChunk(Png(), "iCCP", data);
}

// Swapped's APP2 segments, 200 bytes of it each.
std::vector<Bytes> SwappedSegments() {
    return IccSegments(SwappedPrimariesProfile(), 200);
}

Bytes JpegWith(const std::vector<Bytes>& segments) {
    return WithJpegApp2(Jpeg(), segments);
}

// What the picture must show, from the colours its stream decodes to.
enum class Shown {
    AsStored, // no profile used
    Swapped,  // the stream's profile: red and blue exchanged
    Linear,   // the header's profile: stored values as linear light
};

struct StreamProfileCase {
    const char* Name;
    friend void PrintTo(const StreamProfileCase& c, std::ostream* os) { *os << c.Name; }
    Bytes File;
    Shown Expected;
    bool Icon = false;
};

std::uint8_t LinearInSrgb(std::uint8_t v) {
    const double light = v / 255.0;
    const double encoded =
        light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

TPixel ExpectedPixel(TPixel stored, Shown shown) {
    const auto r = static_cast<std::uint8_t>(stored >> 16);
    const auto g = static_cast<std::uint8_t>(stored >> 8);
    const auto b = static_cast<std::uint8_t>(stored);
    switch (shown) {
    case Shown::Swapped:
        return PixelOf(b, g, r);
    case Shown::Linear:
        return PixelOf(LinearInSrgb(r), LinearInSrgb(g), LinearInSrgb(b));
    case Shown::AsStored:
    default:
        return stored;
    }
}

// Changed copies, for damage the writers would not do.
Bytes Changed(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}
Bytes Inserted(Bytes bytes, std::size_t at, const Bytes& more) {
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
    return bytes;
}
Bytes Flipped(Bytes bytes, std::size_t at) {
    bytes[at] ^= 0xFF;
    return bytes;
}
std::vector<Bytes> Changed(std::vector<Bytes> segments, std::size_t segment, std::size_t at,
                           std::uint8_t value) {
    segments[segment][at] = value;
    return segments;
}

// Where PngWithIccp puts the chunk: after the signature and header chunk;
// its CRC follows its length, type and data.
constexpr std::size_t IccpAt = 33;
std::size_t IccpCrcAt(const Bytes& data) {
    return IccpAt + 8 + data.size();
}

// Where a segment from IccSegments keeps its chunk's number and the count.
constexpr std::size_t NumberAt = 12;
constexpr std::size_t CountAt = 13;

Bytes Garbage(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

std::vector<StreamProfileCase> StreamProfileCases() {
    const Bytes swapped = SwappedPrimariesProfile();
    const Bytes linear = LinearRgbProfile();
    const Bytes iccp = IccpData(swapped);
    std::vector<Bytes> reversed = SwappedSegments();
    std::reverse(reversed.begin(), reversed.end());
    std::vector<Bytes> missing = SwappedSegments();
    missing.erase(missing.begin() + 1);
    std::vector<Bytes> repeated = SwappedSegments();
    repeated.push_back(repeated[1]);
    std::vector<Bytes> withOther = SwappedSegments();
    withOther.insert(withOther.begin(), Bytes{'F', 'P', 'X', 'R', 0, 0, 1, 2, 3});
    return {
        // PNG: a profile is used only when its chunk (its CRC), its zlib
        // stream and the profile's own header hold together.
        {"png_iccp", InBmp(Png(swapped)), Shown::Swapped},
        {"png_iccp_of_stored_blocks", InBmp(PngWithIccp(iccp)), Shown::Swapped},
        {"png_iccp_crc_broken", InBmp(Flipped(PngWithIccp(iccp), IccpCrcAt(iccp))),
         Shown::AsStored},
        {"png_iccp_zlib_header_broken", InBmp(PngWithIccp(Changed(iccp, 5, 0x77))),
         Shown::AsStored},
        {"png_iccp_zlib_block_broken", InBmp(PngWithIccp(Changed(iccp, 7, 0x07))), Shown::AsStored},
        {"png_iccp_compression_unknown", InBmp(PngWithIccp(Changed(iccp, 4, 1))), Shown::AsStored},
        {"png_iccp_profile_cut",
         InBmp(PngWithIccp(IccpData(Bytes(swapped.begin(), swapped.begin() + 200)))),
         Shown::AsStored},
        {"png_iccp_profile_broken", InBmp(PngWithIccp(IccpData(Garbage(600)))), Shown::AsStored},
        {"png_iccp_grey_profile", InBmp(PngWithIccp(IccpData(GrayProfile()))), Shown::AsStored},
        {"png_iccp_at_the_bound", InBmp(Png(Padded(swapped, MaxProfileBytes))), Shown::Swapped},
        {"png_iccp_past_the_bound", InBmp(Png(Padded(swapped, MaxProfileBytes + 4))),
         Shown::AsStored},
        // Two profiles leave it unknown which one the picture was made
        // for: neither is used, and the header's stands in, as for any
        // profile that cannot be used.
        {"png_two_iccp_chunks", InBmp(WithPngChunk(Png(linear), "iCCP", iccp)), Shown::AsStored},
        {"png_two_iccp_chunks_header_profile_used",
         InBmp(WithPngChunk(Png(swapped), "iCCP", iccp), linear), Shown::Linear},
        // The stream's profile comes first; the header's stands in for one
        // that cannot be used.
        {"png_iccp_before_header_profile", InBmp(Png(swapped), linear), Shown::Swapped},
        {"png_iccp_broken_header_profile_used", InBmp(PngWithIccp(Changed(iccp, 5, 0x77)), linear),
         Shown::Linear},
        {"png_without_iccp_header_profile_used", InBmp(Png(), linear), Shown::Linear},
        {"png_icon_iccp", WriteIco({Png(swapped)}), Shown::Swapped, true},

        // JPEG: the chunks are put together by their numbers.
        {"jpeg_app2", InBmp(Jpeg(swapped)), Shown::Swapped},
        {"jpeg_app2_split_by_libjpeg", InBmp(Jpeg(Padded(swapped, 150000))), Shown::Swapped},
        {"jpeg_app2_many_chunks", InBmp(JpegWith(SwappedSegments())), Shown::Swapped},
        {"jpeg_app2_out_of_order", InBmp(JpegWith(reversed)), Shown::Swapped},
        {"jpeg_app2_after_fill_bytes",
         InBmp(Inserted(JpegWith(SwappedSegments()), 2, Bytes(5, 0xFF))), Shown::Swapped},
        {"jpeg_app2_other_segment_passed_over", InBmp(JpegWith(withOther)), Shown::Swapped},
        {"jpeg_app2_chunk_missing", InBmp(JpegWith(missing)), Shown::AsStored},
        {"jpeg_app2_chunk_repeated", InBmp(JpegWith(repeated)), Shown::AsStored},
        {"jpeg_app2_counts_disagree", InBmp(JpegWith(Changed(SwappedSegments(), 1, CountAt, 9))),
         Shown::AsStored},
        {"jpeg_app2_number_zero", InBmp(JpegWith(Changed(SwappedSegments(), 0, NumberAt, 0))),
         Shown::AsStored},
        {"jpeg_app2_number_past_count",
         InBmp(JpegWith(Changed(SwappedSegments(), 0, NumberAt, 200))), Shown::AsStored},
        {"jpeg_app2_profile_broken", InBmp(JpegWith(IccSegments(Garbage(600), 200))),
         Shown::AsStored},
        {"jpeg_app2_grey_profile", InBmp(Jpeg(GrayProfile())), Shown::AsStored},
        {"jpeg_app2_at_the_bound", InBmp(Jpeg(Padded(swapped, MaxProfileBytes))), Shown::Swapped},
        {"jpeg_app2_past_the_bound", InBmp(Jpeg(Padded(swapped, MaxProfileBytes + 4))),
         Shown::AsStored},
        {"jpeg_app2_before_header_profile", InBmp(Jpeg(swapped), linear), Shown::Swapped},
        {"jpeg_app2_incomplete_header_profile_used", InBmp(JpegWith(missing), linear),
         Shown::Linear},
    };
}

class StreamProfile : public testing::TestWithParam<StreamProfileCase> {};

// Against what the same stream decodes to without any profile: JPEG's
// losses are the same with or without the APP2 segments.
TEST_P(StreamProfile, IsUsedAsTheHeadersProfileIs) {
    const StreamProfileCase& c = GetParam();
    const TBitmap got = c.Icon ? DecodeIco(c.File) : DecodeBmp(c.File);
    const bool jpeg = std::string(c.Name).starts_with("jpeg");
    const TBitmap plain = DecodeBmp(InBmp(jpeg ? Jpeg() : Png()));
    ASSERT_EQ(got.Width(), plain.Width());
    ASSERT_EQ(got.Height(), plain.Height());
    for (int y = 0; y < got.Height(); ++y) {
        for (int x = 0; x < got.Width(); ++x) {
            const TPixel want = ExpectedPixel(plain.Pixel(x, y), c.Expected);
            for (const int shift : {16, 8, 0}) {
                ASSERT_NEAR(static_cast<int>(got.Pixel(x, y) >> shift & 255),
                            static_cast<int>(want >> shift & 255), 2)
                    << "pixel (" << x << ", " << y << ") channel " << shift;
            }
        }
    }
}

// From a file the markers are walked through a buffer, which long segments
// cross.
TEST_P(StreamProfile, IsTheSameFromAFile) {
    const StreamProfileCase& c = GetParam();
    const std::string path = testing::TempDir() + "stream-profile-" + c.Name;
    WriteFile(path, c.File);
    const TBitmap decoded = c.Icon ? DecodeIco(FileSource(path)) : LoadBmpFile(path);
    std::filesystem::remove(path);
    EXPECT_EQ(Difference(decoded, c.Icon ? DecodeIco(c.File) : DecodeBmp(c.File)), "");
}

INSTANTIATE_TEST_SUITE_P(Bmp, StreamProfile, testing::ValuesIn(StreamProfileCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// A chunk or segment that runs past its stream breaks the stream itself.
std::vector<HostileCase> HostileStreamCases() {
    // The chunk's big-endian length, 16 MiB longer; the segment's, 64 KiB.
    const Bytes iccpPastEnd =
        Changed(PngWithIccp(IccpData(SwappedPrimariesProfile())), IccpAt + 1, 0xFF);
    const Bytes app2PastEnd = Changed(JpegWith(SwappedSegments()), 4, 0xFF);
    return {
        {"png_iccp_runs_past_stream_end", InBmp(iccpPastEnd), "Bitmap image is not valid"},
        {"jpeg_app2_runs_past_stream_end", InBmp(app2PastEnd), "Bitmap image is not valid"},
    };
}

class StreamProfileHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(StreamProfileHostile, IsRefusedWithAClearMessage) {
    EXPECT_EQ(RefusalOf([](const Bytes& file) { return DecodeBmp(file); }, GetParam().File),
              GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Bmp, StreamProfileHostile, testing::ValuesIn(HostileStreamCases()),
                         [](const auto& c) { return std::string(c.param.Name); });

} // namespace
