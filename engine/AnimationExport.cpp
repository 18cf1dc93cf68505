/*
 * Turns the ticked slots into an animation file without going through the preview's shared buffer.
 * SaveTickedAnimation composes each ticked slot into its own bitmap through ComposeFrame, then
 * hands the whole list to SaveAnimation. AnimationFormatFor settles the format separately, from
 * names alone, and the caller passes the result in.
 */
#include "AnimationExport.h"

#include "FrameCompositor.h"
#include "platform/controls/TImage.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace {

bool EndsWithNoCase(const std::string& name, const std::string& tail) {
    if (name.size() < tail.size()) {
        return false;
    }
    // The size check above keeps this start inside name. The casts matter because tolower is
    // undefined for negative char values.
    return std::equal(tail.begin(), tail.end(),
                      name.end() - static_cast<std::ptrdiff_t>(tail.size()), [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

} // namespace

std::vector<TBitmap> ComposeTickedFrames(const FrameSlots& slots) {
    std::vector<TBitmap> frames;
    for (int slotNo = 1; slotNo <= SlotCount; ++slotNo) {
        if (!SlotEnabled(slots, slotNo)) {
            continue;
        }
        // The reference holds only until the next emplace_back may move the vector's storage, so
        // it stays within this pass.
        TBitmap& frame = frames.emplace_back(FrameSize, FrameSize);
        TImage& image = *slots.Images[static_cast<std::size_t>(slotNo - 1)];
        ComposeFrame(image.Picture().Bitmap(), frame);
    }
    return frames;
}

bool AnySlotTicked(const FrameSlots& slots) {
    for (int slotNo = 1; slotNo <= SlotCount; ++slotNo) {
        if (SlotEnabled(slots, slotNo)) {
            return true;
        }
    }
    return false;
}

AnimationFormat AnimationFormatFor(const std::string& fileName, const std::string& shownExtension) {
    if (EndsWithNoCase(fileName, ".gif")) {
        return AnimationFormat::Gif;
    }
    if (EndsWithNoCase(fileName, ".webp")) {
        return AnimationFormat::Webp;
    }
    const std::string webp = "webp";
    // Equal lengths turn the suffix test into a whole-word one: "WEBP" matches, while ".webp" has
    // five characters and falls to GIF.
    const bool webpShown =
        shownExtension.size() == webp.size() && EndsWithNoCase(shownExtension, webp);
    return webpShown ? AnimationFormat::Webp : AnimationFormat::Gif;
}

void SaveTickedAnimation(const FrameSlots& slots, int intervalMs, const std::string& path,
                         AnimationFormat format) {
    const std::vector<TBitmap> frames = ComposeTickedFrames(slots);
    if (frames.empty()) {
        return;
    }
    // The field holds its bounds once it has lost the focus, which the save
    // dialog took; the clamp only guards the writer's range.
    SaveAnimation(path, format, frames,
                  std::clamp(intervalMs, MinAnimationIntervalMs, MaxAnimationIntervalMs));
}
