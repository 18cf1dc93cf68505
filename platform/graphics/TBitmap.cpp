/*
 * Holds a picture as one tightly packed pixel buffer with its width and height, and keeps the
 * three in step through construction, copying, moving and resizing. Each new buffer comes from
 * Allocate, which checks the size first. Assignment and resizing obtain new memory before touching
 * the current picture, so an exception there leaves it as it was. The canvas stays bound to its
 * own bitmap; only its brush travels with the pixels.
 */
#include "TBitmap.h"

#include "Exception.h"
#include "Limits.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr TPixel White = PixelOf(clWhite);

} // namespace

PixelStorage TBitmap::Allocate(int width, int height) {
    if (width < 0 || height < 0) {
        throw Exception("Bitmap size is not valid");
    }
    if (!FitsBitmapLimits(width, height)) {
        throw Exception(TooLargeMessage);
    }
    return AllocatePixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height)
    : width_(width)
    , height_(height)
    , pixels_(Allocate(width, height)) {
    // With a zero side the buffer is null and the count is 0, so nothing is written.
    std::fill_n(pixels_.get(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                White);
}

TBitmap::~TBitmap() = default;

TBitmap TBitmap::Uninitialized(int width, int height) {
    TBitmap bitmap;
    bitmap.pixels_ = Allocate(width, height);
    bitmap.width_ = width;
    bitmap.height_ = height;
    return bitmap;
}

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_)
    , height_(other.height_)
    , pixels_(Allocate(other.width_, other.height_)) {
    if (pixels_) {
        std::memcpy(pixels_.get(), other.pixels_.get(),
                    static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                        sizeof(TPixel));
    }
    canvas_.Brush = other.canvas_.Brush;
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        // The copy is complete before this bitmap changes, and the move that follows cannot throw.
        TBitmap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0))
    , height_(std::exchange(other.height_, 0))
    , pixels_(std::move(other.pixels_)) {
    canvas_.Brush = other.canvas_.Brush;
}

// Moves the pixels only: this bitmap keeps its own OnChange listener, which
// is not called here, since a listener may throw and a move must not.
TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pixels_ = std::move(other.pixels_);
        canvas_.Brush = other.canvas_.Brush;
    }
    return *this;
}

void TBitmap::SetWidth(int width) {
    SetSize(width, height_);
}

void TBitmap::SetHeight(int height) {
    SetSize(width_, height);
}

void TBitmap::SetSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    TBitmap resized(width, height);
    const int keepW = std::min(width, width_);
    // With no columns in common a buffer may be null, so no row is copied. Going from 4 × 3 to 6 ×
    // 2 keeps 4 columns of 2 rows, and columns 4 and 5 stay white.
    const int keepH = keepW > 0 ? std::min(height, height_) : 0;
    for (int y = 0; y < keepH; ++y) {
        std::memcpy(resized.ScanLine(y), ScanLine(y),
                    static_cast<std::size_t>(keepW) * sizeof(TPixel));
    }
    // Only the pixels are taken from resized, so this bitmap's brush and OnChange listener
    // survive.
    width_ = width;
    height_ = height;
    pixels_ = std::move(resized.pixels_);
    Changed();
}

void TBitmap::Changed() const {
    if (OnChange) {
        OnChange();
    }
}

bool operator==(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    const auto count = static_cast<std::size_t>(a.Width()) * static_cast<std::size_t>(a.Height());
    // Empty bitmaps have null buffers, which memcmp must not be given.
    return count == 0 || std::memcmp(a.Data(), b.Data(), count * sizeof(TPixel)) == 0;
}
