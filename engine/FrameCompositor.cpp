#include "FrameCompositor.h"

#include "FrameSlots.h"
#include "platform/controls/TImage.h"

// Created at start-up, before any window; the buffer is allocated once and
// reused for every frame.
std::unique_ptr<TBitmap> FrameBuf = std::make_unique<TBitmap>(); // NOLINT(cert-err58-cpp)
std::int32_t OffX = 0;
std::int32_t OffY = 0;

namespace {

constexpr int FrameCentre = FrameSize / 2;

} // namespace

void SizeFrameBuf() {
    FrameBuf->SetHeight(FrameSize);
    FrameBuf->SetWidth(FrameSize);
}

void FreeFrameBuf() {
    FrameBuf.reset();
}

void ComposeAndShow(TImage& slotImage, TImage& preview) {
    const TBitmap& picture = slotImage.Picture().Bitmap();
    // The picture's middle pixel lands on the buffer's centre.
    OffX = FrameCentre - picture.Width() / 2;
    OffY = FrameCentre - picture.Height() / 2;
    TCanvas& buffer = FrameBuf->Canvas();
    const TRect frame = Rect(0, 0, FrameSize, FrameSize);
    buffer.FillRect(frame);
    buffer.Draw(OffX, OffY, picture);
    preview.Canvas().CopyRect(frame, buffer, frame);
}
