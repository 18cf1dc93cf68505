// Writes sample animations for the test that reads them with other
// programs' decoders (check-other-readers.py). For each file, DIR gets the
// file, the frames it must show as PPM (NAME.K.ppm: for GIF as giflib shows
// them, for WebP the frames saved), and a line of manifest.txt:
// "NAME FRAMES DELAY_MS...".
//   animation_samples DIR
#include "AnimationDecoders.h"
#include "TestFrames.h"
#include "platform/animation/AnimationWriter.h"
#include "tests/support/PpmWriter.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct Sample {
    const char* name;
    std::function<std::vector<TBitmap>()> frames;
    int intervalMs;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: animation_samples DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const Sample samples[] = {
        {"moving_square", [] { return MovingSquare(8); }, 100},
        {"gradients", [] { return Gradients(4); }, 25},
        {"repeat_in_middle", [] { return RepeatInMiddle(); }, 60},
        {"own_palettes", [] { return OwnPalettes(3); }, 35},
        {"fast", [] { return MovingSquare(3); }, 5},
        {"one_frame", [] { return MovingSquare(1); }, 250},
    };
    std::ofstream manifest(dir + "/manifest.txt");
    for (const Sample& sample : samples) {
        const std::vector<TBitmap> frames = sample.frames();
        for (const AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::Webp}) {
            const bool gif = format == AnimationFormat::Gif;
            const std::string name = std::string(sample.name) + (gif ? ".gif" : ".webp");
            const std::string path = dir + "/" + name;
            SaveAnimation(path, format, frames, sample.intervalMs);
            const DecodedAnimation shown = gif ? DecodeGifFile(path) : DecodedAnimation{};
            manifest << name << ' ' << frames.size();
            for (std::size_t k = 0; k < frames.size(); ++k) {
                WritePpm(gif ? shown.frames[k] : frames[k],
                         path + "." + std::to_string(k) + ".ppm");
                manifest << ' ' << (gif ? shown.delaysMs[k] : sample.intervalMs);
            }
            manifest << '\n';
        }
    }
    return 0;
}
