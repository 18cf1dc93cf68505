// Files written by other encoders (see fixtures/make-fixtures.sh) decode to
// the pixels another decoder reads from them, kept beside each as a PPM.

#include "PictureCompare.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/IcoReader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

const std::string FixtureDir = KADROLET_FIXTURE_DIR;

// A binary PPM (P6, 8-bit samples) as an opaque picture.
TBitmap ReadPpm(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    file >> magic >> width >> height >> maxValue;
    file.get(); // the one white-space byte before the samples
    if (!file || magic != "P6" || maxValue != 255) {
        ADD_FAILURE() << "not an 8-bit PPM: " << path;
        return {};
    }
    TBitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            char rgb[3];
            file.read(rgb, 3);
            picture.SetPixel(x, y,
                             PixelOf(static_cast<std::uint8_t>(rgb[0]),
                                     static_cast<std::uint8_t>(rgb[1]),
                                     static_cast<std::uint8_t>(rgb[2])));
        }
    }
    if (!file) {
        ADD_FAILURE() << "PPM cut short: " << path;
    }
    return picture;
}

// "" when every channel of got is within tolerance of want's.
std::string Difference(const TBitmap& got, const TBitmap& want, int tolerance) {
    if (tolerance == 0 || got.Width() != want.Width() || got.Height() != want.Height()) {
        return Difference(got, want);
    }
    for (int y = 0; y < got.Height(); ++y) {
        for (int x = 0; x < got.Width(); ++x) {
            for (const int shift : {0, 8, 16, 24}) {
                const int a = static_cast<int>(got.Pixel(x, y) >> shift & 255);
                const int b = static_cast<int>(want.Pixel(x, y) >> shift & 255);
                if (std::abs(a - b) > tolerance) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
                }
            }
        }
    }
    return {};
}

struct RealFile {
    const char* Name; // the picture file; its reference is the same name with .ppm
    friend void PrintTo(const RealFile& c, std::ostream* os) { *os << c.Name; }
    // Decoders widen 5- and 6-bit channels by rounding or by repeating bits,
    // which differ by one step at most.
    int Tolerance = 0;
};

class RealFiles : public testing::TestWithParam<RealFile> {};

TEST_P(RealFiles, DecodeAsTheReferenceDecoderReadsThem) {
    const std::string name = GetParam().Name;
    const std::string path = FixtureDir + "/" + name;
    const std::string stem = name.substr(0, name.find_last_of('.'));
    const TBitmap got = name.ends_with(".ico") ? LoadIcoFile(path) : LoadBmpFile(path);
    EXPECT_EQ(Difference(got, ReadPpm(FixtureDir + "/" + stem + ".ppm"), GetParam().Tolerance), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealFiles,
                         testing::Values(RealFile{"im_1bit.bmp"}, RealFile{"im_4bit.bmp"},
                                         RealFile{"im_8bit.bmp"}, RealFile{"im_16bit_565.bmp", 1},
                                         RealFile{"im_24bit.bmp"}, RealFile{"im_32bit_fields.bmp"},
                                         RealFile{"im_rle8.bmp"}, RealFile{"pil_1bit.bmp"},
                                         RealFile{"pil_8bit.bmp"}, RealFile{"pil_24bit.bmp"},
                                         RealFile{"pil_32bit.bmp"}, RealFile{"pil_png.ico"},
                                         RealFile{"os2_huffman.bmp"}),
                         [](const auto& c) {
                             std::string name = c.param.Name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
