#include "platform/animation/WebpSingleFrame.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// What libwebp hands over is read with bounds checked: anything but a RIFF
// WebP with an image chunk that fits gives nothing, never a read past the end.
TEST(WebpSingleFrame, RefusesWhatIsNotAStillPicture) {
    const std::string header = std::string("RIFF") + std::string(4, '\0') + "WEBP";
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + std::string(4, '\0') + "WEBP"},
        {"no chunk", header},
        {"chunk longer than the file", header + "VP8L" + std::string("\xff\xff\x00\x00", 4) + "x"},
        {"only metadata", header + "EXIF" + std::string("\x02\x00\x00\x00", 4) + "ab"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_TRUE(OneFrameAnimation(Bytes(text), 70, 70, 100).empty()) << name;
    }
}

} // namespace
