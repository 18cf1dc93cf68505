#include "platform/animation/ColourReduction.h"

#include "Psnr.h"
#include "TestFrames.h"
#include "platform/graphics/BmpReader.h"
#include "tests/support/TestPictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

const std::string fixtures = KADROLET_ANIMATION_FIXTURE_DIR;

TBitmap Expanded(const IndexedImage& image, int width, int height) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * width + x);
            b.SetPixel(x, y, image.palette.at(image.indices.at(i)));
        }
    }
    return b;
}

struct QualityCase {
    const char* name;
    double leastPsnr; // what our reduction must reach (dB)
};

// Pictures of 1040 to 4900 colours. ImageMagick's "-colors 256" reaches
// 33.9, 42.7, 39.8, 30.9 and 32.0 dB on them, and the test checks ours
// against its stored output too; giflib's GifQuantizeBuffer reaches only
// 28.1, 31.6, 31.4 and 25.6 on the first four.
const QualityCase qualityCases[] = {
    {"rose", 38.0}, {"logo", 48.0}, {"wizard", 45.5}, {"plasma", 33.5}, {"cross", 35.5},
};

TEST(ColourReduction, KeepsMorePsnrThanImageMagick) {
    for (const QualityCase& c : qualityCases) {
        const TBitmap picture = LoadBmpFile(fixtures + "/" + c.name + ".bmp");
        const TBitmap theirs = LoadBmpFile(fixtures + "/" + c.name + "-im256.bmp");
        const IndexedImage reduced = ReduceColours(picture, 256);
        EXPECT_LE(reduced.palette.size(), 256u) << c.name;
        const double ours = Psnr(picture, Expanded(reduced, picture.Width(), picture.Height()));
        EXPECT_GE(ours, c.leastPsnr) << c.name;
        EXPECT_GE(ours, Psnr(picture, theirs)) << c.name;
    }
}

struct ExactCase {
    const char* name;
    TBitmap picture;
    int maxColours;
    std::size_t colours;
};

// A picture with no more colours than allowed keeps exactly its own.
TEST(ColourReduction, KeepsAPictureOfFewColoursExact) {
    const ExactCase cases[] = {
        {"one colour", Flat(9, 4, clNavy), 256, 1},
        {"two colours, two allowed", Checkerboard(7, 5), 2, 2},
        {"three colours", MovingSquare(1).front(), 256, 3},
        {"exactly 256", FullTable(1).front(), 256, 256},
    };
    for (const ExactCase& c : cases) {
        const IndexedImage reduced = ReduceColours(c.picture, c.maxColours);
        EXPECT_EQ(reduced.palette.size(), c.colours) << c.name;
        EXPECT_TRUE(std::is_sorted(reduced.palette.begin(), reduced.palette.end())) << c.name;
        EXPECT_TRUE(Expanded(reduced, c.picture.Width(), c.picture.Height()) == c.picture)
            << c.name;
    }
}

// Fewer colours allowed than the picture has: never more in the palette, and
// every entry is used.
TEST(ColourReduction, UsesNoMoreColoursThanAllowed) {
    const TBitmap picture = Gradients(1).front();
    for (const int allowed : {1, 2, 16, 255, 256}) {
        const IndexedImage reduced = ReduceColours(picture, allowed);
        EXPECT_LE(reduced.palette.size(), static_cast<std::size_t>(allowed));
        const std::set<std::uint8_t> used(reduced.indices.begin(), reduced.indices.end());
        EXPECT_EQ(used.size(), reduced.palette.size()) << allowed;
    }
}

} // namespace
