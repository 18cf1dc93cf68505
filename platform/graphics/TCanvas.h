#pragma once

#include "Color.h"
#include "Geometry.h"

class TBitmap;

struct TBrush {
    TColor Color = clWhite; // always solid
};

// Drawing operations on one bitmap. A canvas belongs to its bitmap and is
// reached through TBitmap::Canvas().
class TCanvas {
public:
    explicit TCanvas(TBitmap& target)
        : target_(&target) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;

    // Fills the rectangle, clipped to the bitmap, with the brush colour.
    void FillRect(const TRect& rect);

    // Opaque copy of the whole picture with its top-left pixel at (x, y),
    // clipped to this canvas's bitmap.
    void Draw(int x, int y, const TBitmap& picture);

    // One-to-one copy of source's srcRect into dest on this canvas; the copied
    // area is the smaller of the two rectangles, clipped to both bitmaps.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& srcRect);

    TBitmap& Target() const { return *target_; }

private:
    friend class TBitmap;
    TBitmap* target_;
};
