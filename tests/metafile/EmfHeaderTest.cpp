// The enhanced metafile header's optional fields count only where they are
// there. Its extensions follow the 88 bytes every header has: the pixel
// format's offset and size (88-99), then the reference device's size in
// micrometres (100-107), which is more exact than the millimetres. Many
// writers put the header's description text right after byte 88 instead;
// read as micrometres, it scaled the picture by nonsense.
//
// Each header here describes a device of 480 pixels, 127 mm wide (one
// device unit a pixel at 96 per inch), and where the micrometres are
// there, 254 mm (two pixels a unit). A rectangle over device units 10-19
// shows which held.

#include "MetafilePictures.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/MetafileWriter.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace mfwriter;

namespace {

constexpr const char* Millimetres = "10,10-19,19";
constexpr const char* Micrometres = "20,20-39,39";

struct HeaderCase {
    std::string Name;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.Name; }
    std::uint32_t Size;              // the header record's length
    std::uint32_t DescriptionAt = 0; // 0: none
    std::uint32_t PixelFormatAt = 0; // 0: none
    const char* Ink;
};

void Put32(Bytes& tail, std::uint32_t at, std::uint32_t v) {
    if (at >= 88 && at + 4 <= 88 + tail.size()) {
        bmpwriter::PutLe32(tail, at - 88, v);
    }
}

Bytes FileOf(const HeaderCase& c) {
    EmfHeader h = EmfOfSize(48, 48);
    h.Tail.assign(c.Size - 88, 0);
    Put32(h.Tail, 88, c.PixelFormatAt == 0 ? 0 : 40); // a pixel format descriptor's size
    Put32(h.Tail, 92, c.PixelFormatAt);
    Put32(h.Tail, 100, 254'000);
    Put32(h.Tail, 104, 254'000);
    if (c.PixelFormatAt != 0) {
        Put32(h.Tail, c.PixelFormatAt, 0x0001'0028); // its size and version
        Put32(h.Tail, c.PixelFormatAt + 4, 0x0000'0025);
    }
    if (c.DescriptionAt != 0) {
        const std::u16string text(u"Drawing\0Title\0", 14);
        h.DescriptionChars = static_cast<std::uint32_t>(text.size());
        h.DescriptionOffset = c.DescriptionAt;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::uint32_t at = c.DescriptionAt + static_cast<std::uint32_t>(2 * i);
            if (at >= 88 && at + 2 <= c.Size) {
                bmpwriter::PutLe16(h.Tail, at - 88, text[i]);
            }
        }
    }
    return EmfFile(h, {EmfCreateBrush(1, 0, RefBlue), EmfSelect(1), EmfSelect(0x80000008),
                       EmfRectangle(10, 10, 20, 20)});
}

std::vector<HeaderCase> Cases() {
    std::vector<HeaderCase> cases;
    // Every length, nothing over the extensions: the micrometres count
    // once the header holds them whole.
    for (std::uint32_t size = 88; size <= 128; size += 4) {
        cases.push_back(
            {"Length" + std::to_string(size), size, 0, 0, size >= 108 ? Micrometres : Millimetres});
    }
    // The description at each place, in headers long enough to hold it.
    // Over the micrometres (starting anywhere before byte 108) it leaves
    // them out; after them, they count.
    for (std::uint32_t at = 88; at <= 120; at += 4) {
        const std::uint32_t size = at + 28;
        cases.push_back({"DescriptionAt" + std::to_string(at), size, at, 0,
                         at >= 108 ? Micrometres : Millimetres});
    }
    // The pixel format, over the micrometres or after them.
    cases.push_back({"PixelFormatAt100", 140, 0, 100, Millimetres});
    cases.push_back({"PixelFormatAt108", 148, 0, 108, Micrometres});
    cases.push_back({"PixelFormatAndDescriptionAfter", 176, 148, 108, Micrometres});
    return cases;
}

class EmfHeaderFields : public testing::TestWithParam<HeaderCase> {};

TEST_P(EmfHeaderFields, CountOnlyWhereTheyAre) {
    const TBitmap picture = ReadMetafile(FileOf(GetParam()), MetafileKind::Emf);
    EXPECT_EQ(picture.Width(), 48);
    EXPECT_EQ(InkBox(picture), GetParam().Ink);
}

INSTANTIATE_TEST_SUITE_P(Metafile, EmfHeaderFields, testing::ValuesIn(Cases()),
                         [](const auto& c) { return c.param.Name; });

} // namespace
