// Writes the files codec_loading_tests decodes: a plain bitmap, one holding
// a JPEG stream, one a PNG stream and one carrying a colour profile. The
// tests read them from disk because they must not link the libraries this
// writer encodes with.
// Usage: write_codec_samples OUTPUT_DIR

#include "tests/support/BmpWriter.h"
#include "tests/support/StreamWriter.h"

#include <cstdio>
#include <filesystem>

using namespace bmpwriter;

namespace {

StoredPixels Stripes(int width, int height) {
    StoredPixels pixels{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.Values.push_back(x < width / 2 ? 0x2080C0u : 0xC04010u);
        }
    }
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    BmpLayout plain;
    WriteFile(dir / "plain.bmp", EncodeBmp(plain, Stripes(16, 8)));

    BmpLayout jpeg;
    jpeg.BitsPerPixel = 0;
    jpeg.Compression = 4;
    WriteFile(dir / "jpeg.bmp", WriteBmp(jpeg, 16, 8, EncodeJpeg(Stripes(16, 8), 90)));

    BmpLayout png;
    png.BitsPerPixel = 0;
    png.Compression = 5;
    WriteFile(dir / "png.bmp", WriteBmp(png, 16, 8, EncodePng(Stripes(16, 8), PngKind::Rgb8)));

    BmpLayout profile;
    profile.HeaderSize = 124;
    profile.ColourSpace = 0x4D424544; // "MBED": the profile is embedded
    profile.Intent = 4;
    profile.Profile = LinearRgbProfile();
    WriteFile(dir / "profile.bmp", EncodeBmp(profile, Stripes(16, 8)));
    return 0;
}
