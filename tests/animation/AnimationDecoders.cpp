/*
 * Reads a GIF or WebP file back into the frames a viewer would show, with their delays and loop
 * count, so that tests can compare them with what was saved. The GIF path lets giflib parse the
 * file and then composes each image onto a running canvas here, while the WebP path receives
 * frames already composed by libwebp. Both report failure by throwing std::runtime_error, and
 * library handles sit in unique_ptrs, so they are released on that way out too.
 */
#include "AnimationDecoders.h"

#include <cstring>
#include <fstream>
#include <gif_lib.h>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <webp/demux.h>

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

struct CloseGif {
    void operator()(GifFileType* gif) const noexcept { DGifCloseFile(gif, nullptr); }
};

// giflib keeps an extension's sub-blocks as consecutive entries, so the loop count lies in the
// block after the one naming the application. Returns -1 when no such pair is found.
int LoopCountOf(const SavedImage& image) {
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        const ExtensionBlock& next = image.ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
            next.Bytes[0] == 1) {
            // The count is stored low byte first: bytes 1, 5, 1 give 5 + 256 = 261, and 1, 0, 0
            // give 0, which means forever.
            return next.Bytes[1] | (next.Bytes[2] << 8);
        }
    }
    return -1;
}

} // namespace

DecodedAnimation DecodeGifFile(const std::string& path) {
    int error = 0;
    const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        throw std::runtime_error("giflib cannot read " + path);
    }
    DecodedAnimation result;
    const std::vector<unsigned char> bytes = ReadWholeFile(path);
    // The signature is read from the raw file. Six bytes are present, since giflib has already
    // accepted the header.
    result.version.assign(bytes.begin(), bytes.begin() + 6);
    TBitmap canvas(gif->SWidth, gif->SHeight);
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& image = gif->SavedImages[n];
        GraphicsControlBlock control{};
        // Zero would be a valid colour index, so "no transparency" needs its own value for images
        // that have no graphics control block.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif.get(), n, &control);
        if (n == 0) {
            result.loopCount = LoopCountOf(image);
        }
        const GifImageDesc& desc = image.ImageDesc;
        // An image's own colour table takes precedence over the global one.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        // Kept from before this image is drawn, for the disposal mode that restores the earlier
        // canvas.
        const TBitmap before = canvas;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                if (index == control.TransparentColor) {
                    // A transparent pixel leaves what earlier frames drew, which is how a partial
                    // image keeps the unchanged parts.
                    continue;
                }
                if (index >= map->ColorCount) {
                    throw std::runtime_error("index beyond the colour table");
                }
                const GifColorType c = map->Colors[index];
                canvas.SetPixel(desc.Left + x, desc.Top + y, PixelOf(c.Red, c.Green, c.Blue));
            }
        }
        // The frame is stored before disposal, because disposal only prepares the canvas for the
        // next image.
        result.frames.push_back(canvas);
        // GIF counts delays in hundredths of a second: 3 becomes 30 ms.
        result.delaysMs.push_back(control.DelayTime * 10);
        result.disposals.push_back(control.DisposalMode);
        result.localTable.push_back(desc.ColorMap != nullptr);
        if (control.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = before;
        } else if (control.DisposalMode == DISPOSE_BACKGROUND) {
            // Only this image's rectangle is cleared, to pixel value 0 and not to the file's
            // background colour. Other disposal modes leave the canvas as drawn.
            for (int y = 0; y < desc.Height; ++y) {
                for (int x = 0; x < desc.Width; ++x) {
                    canvas.SetPixel(desc.Left + x, desc.Top + y, 0);
                }
            }
        }
    }
    return result;
}

namespace {
struct DeleteDecoder {
    void operator()(WebPAnimDecoder* decoder) const noexcept { WebPAnimDecoderDelete(decoder); }
};
} // namespace

DecodedAnimation DecodeWebpFile(const std::string& path) {
    const std::vector<unsigned char> bytes = ReadWholeFile(path);
    // This only points into bytes, which the decoder goes on reading; bytes is declared before the
    // decoder and so outlives it.
    const WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    // Bytes B, G, R, A: a little-endian word 0xAARRGGBB, as TPixel is.
    options.color_mode = MODE_BGRA;
    const std::unique_ptr<WebPAnimDecoder, DeleteDecoder> decoder(
        WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        throw std::runtime_error("libwebp cannot read " + path);
    }
    DecodedAnimation result;
    result.loopCount = static_cast<int>(info.loop_count);
    int previous = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        std::uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp)) {
            throw std::runtime_error("libwebp cannot decode a frame of " + path);
        }
        // The memory can start uninitialised because the copy below fills every pixel.
        TBitmap frame = TBitmap::Uninitialized(static_cast<int>(info.canvas_width),
                                               static_cast<int>(info.canvas_height));
        // The pixel buffer belongs to the decoder and is reused by the next call, so each frame
        // must be copied out. One copy covers all rows, from row 0 on without gaps.
        std::memcpy(frame.ScanLine(0), pixels,
                    static_cast<std::size_t>(frame.Width()) *
                        static_cast<std::size_t>(frame.Height()) * sizeof(TPixel));
        result.frames.push_back(std::move(frame));
        // libwebp gives the time at which a frame ends, counted from the start: 35, 70, 105 become
        // three delays of 35.
        result.delaysMs.push_back(timestamp - previous);
        previous = timestamp;
    }
    return result;
}
