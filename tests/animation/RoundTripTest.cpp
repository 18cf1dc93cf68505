// Frames saved and read back through the formats' own decoders.
#include "AnimationDecoders.h"
#include "Psnr.h"
#include "TempFolder.h"
#include "TestFrames.h"
#include "platform/animation/AnimationWriter.h"
#include "platform/animation/GifDelays.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// The frames come from a function, so the pictures are built when a test runs and not while the
// table is initialised.
struct Case {
    const char* name;
    std::function<std::vector<TBitmap>()> frames;
    int intervalMs;
    bool exactInGif;  // at most 256 colours a frame
    bool localTables; // some GIF image needs its own colour table
};

// The two flags are independent: own_palettes is exact although it needs local tables, while
// gradients alone exceeds 256 colours and is compared by PSNR.
const Case cases[] = {
    {"moving_square", [] { return MovingSquare(8); }, 100, true, false},
    {"one_frame", [] { return MovingSquare(1); }, 25, true, false},
    {"two_frames_fast", [] { return MovingSquare(2); }, 5, true, false},
    {"unchanged_frames", [] { return Repeated(4); }, 2000, true, false},
    {"repeat_in_middle", [] { return RepeatInMiddle(); }, 60, true, false},
    {"own_palettes", [] { return OwnPalettes(3); }, 35, true, true},
    {"full_table", [] { return FullTable(3); }, 40, true, false},
    {"gradients", [] { return Gradients(4); }, 70, false, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// failure messages then show the case's name.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class RoundTrip : public testing::TestWithParam<Case> {};

TEST_P(RoundTrip, GifShowsTheFramesWithCarriedDelaysAndLoops) {
    const Case& c = GetParam();
    const std::vector<TBitmap> frames = c.frames();
    TempFolder folder;
    const std::string path = folder / "out.gif";
    SaveAnimation(path, AnimationFormat::Gif, frames, c.intervalMs);
    // The output must be the only file in the folder, so a leftover working file fails the test.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"out.gif"});

    const DecodedAnimation gif = DecodeGifFile(path);
    EXPECT_EQ(gif.version, "GIF89a");
    EXPECT_EQ(gif.loopCount, 0);
    // This one must stop the test, as the loop below indexes both lists with k.
    ASSERT_EQ(gif.frames.size(), frames.size());
    std::vector<int> expectedDelays;
    // The expected delays come from the same rounding as the writer's, not from the raw interval:
    // one frame of 25 ms is expected to show for 20 ms.
    for (const int d : GifDelays(static_cast<int>(frames.size()), c.intervalMs)) {
        expectedDelays.push_back(d * 10);
    }
    EXPECT_EQ(gif.delaysMs, expectedDelays);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(gif.disposals[k], 1) << "frame " << k; // do not dispose
        if (c.exactInGif) {
            EXPECT_TRUE(gif.frames[k] == frames[k]) << "frame " << k;
        } else {
            // 35 dB allows a mean squared error of about 20.6, or roughly 4.5 levels a channel.
            EXPECT_GE(Psnr(gif.frames[k], frames[k]), 35.0) << "frame " << k;
        }
    }
    EXPECT_FALSE(gif.localTable.front()); // the first frame uses the global table
    const bool anyLocal =
        std::find(gif.localTable.begin(), gif.localTable.end(), true) != gif.localTable.end();
    // Checked in both directions, so neither needless local tables nor missing ones pass.
    if (!c.localTables) {
        EXPECT_FALSE(anyLocal);
    } else {
        EXPECT_TRUE(anyLocal);
    }
}

TEST_P(RoundTrip, WebpShowsTheExactFramesForTheIntervalAndLoops) {
    const Case& c = GetParam();
    const std::vector<TBitmap> frames = c.frames();
    TempFolder folder;
    const std::string path = folder / "out.webp";
    SaveAnimation(path, AnimationFormat::Webp, frames, c.intervalMs);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"out.webp"});

    const DecodedAnimation webp = DecodeWebpFile(path);
    EXPECT_EQ(webp.loopCount, 0);
    ASSERT_EQ(webp.frames.size(), frames.size());
    // WebP stores whole milliseconds, so even the 5 ms case must come back unchanged, where GIF
    // gives 20 ms.
    EXPECT_EQ(webp.delaysMs, std::vector<int>(frames.size(), c.intervalMs));
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // Equality is required of every case, gradients included, so the WebP output has to be
        // lossless.
        EXPECT_TRUE(webp.frames[k] == frames[k]) << "frame " << k;
    }
}

// The name becomes the last part of the test's name, so each must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, RoundTrip, testing::ValuesIn(cases),
                         [](const auto& param) { return std::string(param.param.name); });

// Frames after the first keep only what changed: eight frames of a moving
// square take far less than eight whole frames.
TEST(GifSize, LaterFramesStoreOnlyTheChange) {
    TempFolder folder;
    const auto frames = MovingSquare(8);
    // This file holds the same first frame as the other, so the difference in size is the cost of
    // the seven later frames.
    SaveAnimation(folder / "one.gif", AnimationFormat::Gif, std::span(frames).first(1), 100);
    SaveAnimation(folder / "eight.gif", AnimationFormat::Gif, frames, 100);
    const auto one = std::filesystem::file_size(folder.Path() / "one.gif");
    const auto eight = std::filesystem::file_size(folder.Path() / "eight.gif");
    // The seven later frames together must add less than 7 × 60 = 420 bytes.
    EXPECT_LT(eight, one + 7 * 60) << one << " " << eight;
}

} // namespace
