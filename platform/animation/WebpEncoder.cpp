/*
 * Encodes bitmaps as a lossless animated WebP. Each frame is copied into a Picture and given to
 * libwebp's animation encoder with its start time, and a last call without a picture ends the
 * sequence. The assembled bytes then pass through OneWebpFramePerSlot, which restores the frames
 * that libwebp merged. The canvas size comes from the first frame alone, so the others must match
 * it.
 */
#include "WebpEncoder.h"

#include "EncoderError.h"
#include "WebpFrames.h"

#include <algorithm>
#include <memory>
#include <webp/encode.h>
#include <webp/mux.h>

namespace {

struct DeleteEncoder {
    void operator()(WebPAnimEncoder* encoder) const noexcept { WebPAnimEncoderDelete(encoder); }
};

struct ClearData {
    void operator()(WebPData* data) const noexcept { WebPDataClear(data); }
};

// A picture that borrows nothing: libwebp gets its own copy of the pixels.
class Picture {
public:
    explicit Picture(const TBitmap& frame) {
        if (!WebPPictureInit(&picture_)) {
            throw EncoderError("WebPPictureInit");
        }
        // Set before the allocation, since WebPPictureAlloc uses it to choose between an ARGB and
        // a YUV buffer.
        picture_.use_argb = 1;
        picture_.width = frame.Width();
        picture_.height = frame.Height();
        if (!WebPPictureAlloc(&picture_)) {
            throw EncoderError("WebPPictureAlloc");
        }
        // A TPixel is 0xAARRGGBB in a native word, which is libwebp's ARGB;
        // every pixel is opaque.
        for (int y = 0; y < frame.Height(); ++y) {
            const TPixel* row = frame.ScanLine(y);
            // The stride counts pixels, not bytes, and may be larger than the width, so rows are
            // copied one at a time.
            std::uint32_t* out =
                picture_.argb + static_cast<std::ptrdiff_t>(y) * picture_.argb_stride;
            std::transform(row, row + frame.Width(), out, [](TPixel p) { return p | OpaqueAlpha; });
        }
    }
    ~Picture() { WebPPictureFree(&picture_); }
    // A copy would free the same pixel buffer twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    WebPPicture* Get() { return &picture_; }

private:
    WebPPicture picture_{};
};

} // namespace

std::vector<std::byte> EncodeWebp(std::span<const TBitmap> frames, int intervalMs) {
    constexpr int maxSide = WEBP_MAX_DIMENSION;
    // The empty test comes first because front() needs at least one frame.
    if (frames.empty() || frames.front().Empty() || frames.front().Width() > maxSide ||
        frames.front().Height() > maxSide) {
        throw EncoderError("WebP size");
    }
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        throw EncoderError("WebPAnimEncoderOptionsInit");
    }
    options.anim_params.loop_count = 0; // forever
    options.anim_params.bgcolor = 0xFFFFFFFFu;
    const std::unique_ptr<WebPAnimEncoder, DeleteEncoder> encoder(
        WebPAnimEncoderNew(frames.front().Width(), frames.front().Height(), &options));
    if (!encoder) {
        throw EncoderError("WebPAnimEncoderNew");
    }
    WebPConfig config;
    if (!WebPConfigInit(&config)) {
        throw EncoderError("WebPConfigInit");
    }
    config.lossless = 1;
    config.exact = 1;
    int timestamp = 0;
    for (const TBitmap& frame : frames) {
        // The timestamp is the frame's start in milliseconds: at an interval of 40, three frames
        // start at 0, 40 and 80, and the closing call passes 120. The picture is needed only
        // during the call, so one frame's copy is held at a time.
        Picture picture(frame);
        if (!WebPAnimEncoderAdd(encoder.get(), picture.Get(), timestamp, &config)) {
            throw EncoderError(WebPAnimEncoderGetError(encoder.get()));
        }
        timestamp += intervalMs;
    }
    // The closing timestamp gives the last frame its duration.
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr)) {
        throw EncoderError(WebPAnimEncoderGetError(encoder.get()));
    }
    WebPData data;
    // Initialised before the owner exists, so that clearing it is harmless when assembling fails.
    // The owner frees the bytes inside data, not the struct, which is on the stack.
    WebPDataInit(&data);
    const std::unique_ptr<WebPData, ClearData> owner(&data);
    if (!WebPAnimEncoderAssemble(encoder.get(), &data)) {
        throw EncoderError(WebPAnimEncoderGetError(encoder.get()));
    }
    const auto* bytes = reinterpret_cast<const std::byte*>(data.bytes);
    // Copied out because the owner frees libwebp's buffer on return.
    const std::vector<std::byte> result(bytes, bytes + data.size);
    return OneWebpFramePerSlot(result, frames.front().Width(), frames.front().Height(),
                               static_cast<int>(frames.size()), intervalMs);
}
