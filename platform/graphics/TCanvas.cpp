#include "TCanvas.h"

#include "TBitmap.h"

#include <algorithm>
#include <cstring>

namespace {

// The part of rect that lies inside a width × height bitmap.
TRect ClipTo(const TRect& rect, int width, int height) {
    return Rect(std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, width),
                std::min(rect.Bottom, height));
}

} // namespace

void TCanvas::FillRect(const TRect& rect) {
    TBitmap& target = *target_;
    const TRect r = ClipTo(rect, target.Width(), target.Height());
    if (r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    const TPixel fill = PixelOf(Brush.Color);
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::fill_n(target.ScanLine(y) + r.Left, r.Width(), fill);
    }
    target.Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap& picture) {
    CopyRect(Rect(x, y, x + picture.Width(), y + picture.Height()), picture.Canvas(),
             Rect(0, 0, picture.Width(), picture.Height()));
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& srcRect) {
    TBitmap& target = *target_;
    const TBitmap& from = *source.target_;
    // 64-bit arithmetic: callers may pass offsets near the int range.
    std::int64_t dx = dest.Left;
    std::int64_t dy = dest.Top;
    std::int64_t sx = srcRect.Left;
    std::int64_t sy = srcRect.Top;
    std::int64_t w = std::min<std::int64_t>(std::int64_t{dest.Right} - dest.Left,
                                            std::int64_t{srcRect.Right} - srcRect.Left);
    std::int64_t h = std::min<std::int64_t>(std::int64_t{dest.Bottom} - dest.Top,
                                            std::int64_t{srcRect.Bottom} - srcRect.Top);
    // Clip left/top against both bitmaps, then right/bottom.
    const std::int64_t shiftX = std::max({std::int64_t{0}, -dx, -sx});
    const std::int64_t shiftY = std::max({std::int64_t{0}, -dy, -sy});
    dx += shiftX;
    sx += shiftX;
    w -= shiftX;
    dy += shiftY;
    sy += shiftY;
    h -= shiftY;
    w = std::min({w, target.Width() - dx, from.Width() - sx});
    h = std::min({h, target.Height() - dy, from.Height() - sy});
    if (w <= 0 || h <= 0) {
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(w) * sizeof(TPixel);
    // Within one bitmap the areas may overlap: rows move one at a time, the
    // last first when they move down, so none is overwritten before it moves.
    const bool lastFirst = &target == &from && dy > sy;
    for (std::int64_t i = 0; i < h; ++i) {
        const std::int64_t row = lastFirst ? h - 1 - i : i;
        std::memmove(target.ScanLine(static_cast<int>(dy + row)) + dx,
                     from.ScanLine(static_cast<int>(sy + row)) + sx, rowBytes);
    }
    target.Changed();
}
