/*
 * Builds a GIF in memory from palette-indexed images. The constructor opens a giflib encoder whose
 * output callback appends to bytes_, then writes the screen descriptor with the global colours.
 * The loop extension belongs between that and the first image; each image then goes out as graphic
 * control, descriptor and rows. Finish closes the encoder and moves the bytes out, after which
 * nothing more can be added.
 */
#include "GifStream.h"

#include "EncoderError.h"

#include <algorithm>
#include <gif_lib.h>
#include <memory>
#include <new>

namespace {

struct FreeColourMap {
    void operator()(ColorMapObject* map) const noexcept { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, FreeColourMap>;

// giflib's colour maps have a power of two entries; the rest stay black.
ColourMap MakeColourMap(const std::vector<TPixel>& palette) {
    const int count = static_cast<int>(palette.size());
    // Five colours need 3 bits and give a map of 8 entries; an empty or one-colour palette still
    // gets 2.
    ColourMap map(GifMakeMapObject(1 << GifBitSize(std::max(count, 2)), nullptr));
    if (!map) {
        throw EncoderError("GifMakeMapObject");
    }
    for (int i = 0; i < count; ++i) {
        const TPixel p = palette[static_cast<std::size_t>(i)];
        map->Colors[i] = GifColorType{RedOf(p), GreenOf(p), BlueOf(p)};
    }
    return map;
}

void Check(int status, const char* what) {
    if (status != GIF_OK) {
        throw EncoderError(what);
    }
}

} // namespace

GifStream::GifStream(int width, int height, const std::vector<TPixel>& globalPalette) {
    int error = 0;
    // giflib keeps this pointer as UserData and Output casts it back, so the object must stay at
    // one address; the deleted copy operations ensure that.
    gif_.reset(EGifOpen(this, &GifStream::Output, &error));
    if (!gif_) {
        throw EncoderError("EGifOpen");
    }
    // Must come before the screen descriptor, because giflib writes the version stamp together
    // with it.
    EGifSetGifVersion(gif_.get(), true);
    // giflib makes its own copy of the map, so this one can go at the end of the constructor.
    const ColourMap map = MakeColourMap(globalPalette);
    Check(EGifPutScreenDesc(gif_.get(), width, height, map->BitsPerPixel, 0, map.get()),
          "EGifPutScreenDesc");
}

void GifStream::Close::operator()(GifFileType* gif) const noexcept {
    // The status is dropped because a destructor cannot report it; Finish closes the file itself
    // to check it. Closing may still write through Output, so gif_ is declared after bytes_ and is
    // destroyed first.
    EGifCloseFile(gif, nullptr);
}

void GifStream::LoopForever() {
    static constexpr GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                                  'P', 'E', '2', '.', '0'};
    static constexpr GifByteType loop[] = {1, 0, 0}; // sub-block 1: repeat 0 = forever
    // The 11-byte application name must be the first block, and the loop count follows as a block
    // of its own before the trailer.
    Check(EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE), "NETSCAPE2.0");
    Check(EGifPutExtensionBlock(gif_.get(), sizeof(application), application), "NETSCAPE2.0");
    Check(EGifPutExtensionBlock(gif_.get(), sizeof(loop), loop), "NETSCAPE2.0");
    Check(EGifPutExtensionTrailer(gif_.get()), "NETSCAPE2.0");
}

void GifStream::Add(const GifImage& image) {
    GraphicsControlBlock control{};
    // Each image stays on the canvas, which lets a later one cover only a rectangle and leave
    // pixels transparent.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = image.delay;
    control.TransparentColor =
        image.transparentIndex < 0 ? NO_TRANSPARENT_COLOR : image.transparentIndex;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
          "graphic control");
    ColourMap local;
    if (!image.localPalette.empty()) {
        local = MakeColourMap(image.localPalette);
    } else if (gif_->Image.ColorMap != nullptr) {
        // giflib 5.2.1 drops the last image's own table here without freeing it.
        GifFreeMapObject(gif_->Image.ColorMap);
        // Cleared so that no pointer to the freed map stays in gif_.
        gif_->Image.ColorMap = nullptr;
    }
    Check(EGifPutImageDesc(gif_.get(), image.left, image.top, image.width, image.height, false,
                           local.get()),
          "EGifPutImageDesc");
    // giflib reads the line without changing it, but takes it as non-const.
    std::vector<GifPixelType> line(static_cast<std::size_t>(image.width));
    for (int y = 0; y < image.height; ++y) {
        // Row 2 of an image 5 wide starts at index 10, so indices must hold width times height
        // entries.
        const auto row = image.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        std::copy(row, row + image.width, line.begin());
        Check(EGifPutLine(gif_.get(), line.data(), image.width), "EGifPutLine");
    }
}

std::vector<std::byte> GifStream::Finish() {
    // EGifCloseFile frees the encoder, so ownership is released first, or Close would run on it
    // again.
    Check(EGifCloseFile(gif_.release(), nullptr), "EGifCloseFile");
    return std::move(bytes_);
}

int GifStream::Output(GifFileType* gif, const std::uint8_t* data, int length) {
    auto* self = static_cast<GifStream*>(gif->UserData);
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    // An exception must not travel through giflib's C code, so running out of memory becomes a
    // short count.
    try {
        self->bytes_.insert(self->bytes_.end(), bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        return 0; // giflib reports the short write as a failure
    }
    return length;
}
