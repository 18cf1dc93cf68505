#pragma once

#include "platform/graphics/Color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct GifFileType;

// One image of a GIF: a rectangle of palette indices, with its own colour
// table or none (the global one), and its graphic control.
struct GifImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<TPixel> localPalette; // empty: the global table
    int transparentIndex = -1;        // -1: every pixel drawn
    int delay = 0;                    // hundredths of a second
};

// A GIF written by giflib into memory, block by block. Throws EncoderError
// when giflib refuses a block.
class GifStream {
public:
    GifStream(int width, int height, const std::vector<TPixel>& globalPalette);
    GifStream(const GifStream&) = delete;
    GifStream& operator=(const GifStream&) = delete;

    // The application extension that makes viewers loop forever.
    void LoopForever();
    void Add(const GifImage& image);
    // Ends the file and hands over its bytes.
    std::vector<std::byte> Finish();
    // The bytes written so far.
    std::size_t Size() const { return bytes_.size(); }

private:
    static int Output(GifFileType* gif, const std::uint8_t* data, int length);

    struct Close {
        void operator()(GifFileType* gif) const noexcept;
    };

    std::vector<std::byte> bytes_;
    std::unique_ptr<GifFileType, Close> gif_; // closed early by Finish
};
