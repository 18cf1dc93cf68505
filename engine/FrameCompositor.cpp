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
    const TFrameOffset offset = ComposeFrame(slotImage.Picture().Bitmap(), *FrameBuf);
    OffX = offset.X;
    OffY = offset.Y;
    const TRect frame = Rect(0, 0, FrameSize, FrameSize);
    preview.Canvas().CopyRect(frame, FrameBuf->Canvas(), frame);
}

TFrameOffset ComposeFrame(const TBitmap& picture, TBitmap& buffer) {
    // The picture's middle pixel lands on the buffer's centre.
    const TFrameOffset offset{.X = FrameCentre - picture.Width() / 2,
                              .Y = FrameCentre - picture.Height() / 2};
    TCanvas& canvas = buffer.Canvas();
    canvas.FillRect(Rect(0, 0, FrameSize, FrameSize));
    canvas.Draw(offset.X, offset.Y, picture);
    return offset;
}
