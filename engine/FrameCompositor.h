#pragma once

#include "platform/graphics/TBitmap.h"

#include <cstdint>
#include <memory>

class TImage;

// The compositing buffer: created empty before the window exists, sized to
// FrameSize × FrameSize by SizeFrameBuf and freed by FreeFrameBuf when the
// window goes. Its brush stays solid white.
extern std::unique_ptr<TBitmap> FrameBuf;

// Where the last composed frame's top-left pixel went in the buffer.
extern std::int32_t OffX;
extern std::int32_t OffY;

// Gives the buffer its size, height first.
void SizeFrameBuf();
void FreeFrameBuf();

// Centres the slot's picture on a white buffer, cropping what overhangs, and
// copies the buffer into the preview.
void ComposeAndShow(TImage& slotImage, TImage& preview);

// Where a w × h picture's top-left pixel goes so that its middle pixel lands
// on the frame's centre.
struct TFrameOffset {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The one way a frame is composed, for the preview and for anything else that
// needs the frame the preview shows: fills the FrameSize × FrameSize area of
// buffer white and draws picture centred on it, clipped. The buffer must be
// at least FrameSize square.
TFrameOffset ComposeFrame(const TBitmap& picture, TBitmap& buffer);
