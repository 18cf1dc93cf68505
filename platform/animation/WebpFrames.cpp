/*
 * Rebuilds an assembled WebP so that it has one frame for each interval. A file that already has
 * the right count comes back as it is, and a single frame goes to OneFrameAnimation. Otherwise
 * each source frame is pushed into a new mux, followed by as many no-change frames as its duration
 * covers. The total must equal frameCount, or the call throws.
 */
#include "WebpFrames.h"

#include "EncoderError.h"
#include "WebpSingleFrame.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <webp/encode.h>
#include <webp/mux.h>

namespace {

struct DeleteMux {
    void operator()(WebPMux* mux) const noexcept { WebPMuxDelete(mux); }
};
using Mux = std::unique_ptr<WebPMux, DeleteMux>;

// WebPData that frees itself.
struct OwnedData {
    WebPData data{};
    OwnedData() { WebPDataInit(&data); }
    ~OwnedData() { WebPDataClear(&data); }
    // Two copies would free the same bytes.
    OwnedData(const OwnedData&) = delete;
    OwnedData& operator=(const OwnedData&) = delete;
};

// Buffers from libwebp's simple encoding functions must be released with WebPFree.
struct FreeWebp {
    void operator()(std::uint8_t* bytes) const noexcept { WebPFree(bytes); }
};

void Check(WebPMuxError status, const char* what) {
    if (status != WEBP_MUX_OK) {
        throw EncoderError(what);
    }
}

} // namespace

std::vector<std::byte> OneWebpFramePerSlot(const std::vector<std::byte>& assembled, int width,
                                           int height, int frameCount, int intervalMs) {
    const WebPData input{reinterpret_cast<const std::uint8_t*>(assembled.data()), assembled.size()};
    // The 0 means the mux borrows the bytes, so assembled must outlive source.
    const Mux source(WebPMuxCreate(&input, 0));
    // Counts animation frames; a still picture has none and leaves this at 0.
    int animated = 0;
    if (!source || WebPMuxNumChunks(source.get(), WEBP_CHUNK_ANMF, &animated) != WEBP_MUX_OK) {
        throw EncoderError("WebPMuxCreate");
    }
    if (animated == frameCount) {
        return assembled;
    }
    if (frameCount == 1) {
        WebPMuxFrameInfo frame{};
        Check(WebPMuxGetFrame(source.get(), 1, &frame), "WebPMuxGetFrame");
        OwnedData still;
        // WebPMuxGetFrame allocates the bitstream and leaves it to the caller, so still takes it
        // over to free it.
        still.data = frame.bitstream;
        std::vector<std::byte> animation =
            OneFrameAnimation({still.data.bytes, still.data.size}, width, height, intervalMs);
        if (animation.empty()) {
            throw EncoderError("still picture");
        }
        return animation;
    }

    // A fully transparent pixel: drawn with blending, it leaves every pixel.
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    std::uint8_t* noChangeBytes = nullptr;
    const std::size_t noChangeSize = WebPEncodeLosslessBGRA(clear, 1, 1, 4, &noChangeBytes);
    const std::unique_ptr<std::uint8_t, FreeWebp> noChangeOwner(noChangeBytes);
    if (noChangeSize == 0) {
        throw EncoderError("WebPEncodeLosslessBGRA");
    }
    // The offsets stay 0, which puts the pixel in the top left corner. Blending matters: without
    // it the transparent pixel would replace the one already there.
    WebPMuxFrameInfo noChange{};
    noChange.bitstream = {noChangeBytes, noChangeSize};
    noChange.duration = intervalMs;
    noChange.id = WEBP_CHUNK_ANMF;
    noChange.dispose_method = WEBP_MUX_DISPOSE_NONE;
    noChange.blend_method = WEBP_MUX_BLEND;

    const Mux out(WebPMuxNew());
    if (!out) {
        throw EncoderError("WebPMuxNew");
    }
    Check(WebPMuxSetCanvasSize(out.get(), width, height), "WebPMuxSetCanvasSize");
    WebPMuxAnimParams params{0xFFFFFFFFu, 0}; // white background, loop forever
    Check(WebPMuxSetAnimationParams(out.get(), &params), "WebPMuxSetAnimationParams");
    const int frames = animated > 0 ? animated : 1;
    int pushed = 0;
    // The mux numbers frames from 1; asking for 0 would give the last one.
    for (int n = 1; n <= frames; ++n) {
        WebPMuxFrameInfo frame{};
        Check(WebPMuxGetFrame(source.get(), static_cast<std::uint32_t>(n), &frame),
              "WebPMuxGetFrame");
        OwnedData bitstream;
        bitstream.data = frame.bitstream;
        // Frames all alike come as one still picture, which has no duration.
        const int repeats = animated > 0 ? std::max(1, frame.duration / intervalMs) : frameCount;
        // A still picture arrives with the id of a plain image, which an animation cannot take.
        frame.id = WEBP_CHUNK_ANMF;
        frame.duration = intervalMs;
        // The 1 makes the mux copy the data, so bitstream can free its own at the end of each
        // pass.
        Check(WebPMuxPushFrame(out.get(), &frame, 1), "WebPMuxPushFrame");
        ++pushed;
        for (int r = 1; r < repeats; ++r, ++pushed) {
            Check(WebPMuxPushFrame(out.get(), &noChange, 1), "WebPMuxPushFrame");
        }
    }
    // Durations that are not whole multiples of the interval can make the sum differ: 110 at 40
    // counts as 2.
    if (pushed != frameCount) {
        throw EncoderError("frame count");
    }
    OwnedData result;
    Check(WebPMuxAssemble(out.get(), &result.data), "WebPMuxAssemble");
    const auto* bytes = reinterpret_cast<const std::byte*>(result.data.bytes);
    return {bytes, bytes + result.data.size};
}
