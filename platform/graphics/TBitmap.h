#pragma once

#include "Color.h"
#include "PixelStorage.h"
#include "TCanvas.h"

#include <cstdint>
#include <functional>

// A picture in memory: width × height pixels of TPixel, rows top first, no
// padding (stride = width × 4 bytes). An empty bitmap is 0 × 0.
class TBitmap {
public:
    TBitmap();
    // A white bitmap of the given size.
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;

    // A bitmap whose pixels are left for the caller to write (decoders).
    static TBitmap Uninitialized(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Resizing keeps the overlapping top-left area; new pixels are white.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    TPixel Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, TPixel p) { pixels_[Index(x, y)] = p; }
    TPixel* ScanLine(int y) { return pixels_.get() + Index(0, y); }
    const TPixel* ScanLine(int y) const { return pixels_.get() + Index(0, y); }
    const TPixel* Data() const { return pixels_.get(); }
    std::int64_t BytesPerLine() const {
        return std::int64_t{width_} * std::int64_t{sizeof(TPixel)};
    }

    TCanvas& Canvas() { return canvas_; }
    const TCanvas& Canvas() const { return canvas_; }

    // Called after every change made through the canvas or a resize; not
    // copied with the pixels, and not called by assignment, whose caller
    // announces the new content itself.
    std::function<void()> OnChange;
    void Changed() const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    static PixelStorage Allocate(int width, int height);

    int width_ = 0;
    int height_ = 0;
    PixelStorage pixels_;
    TCanvas canvas_{*this};
};

bool operator==(const TBitmap& a, const TBitmap& b);
