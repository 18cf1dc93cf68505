#pragma once

#include "platform/graphics/TBitmap.h"

#include <cmath>

// The peak signal-to-noise ratio of b against a (same size), in dB, over the
// three channels; 99 for equal pictures.
inline double Psnr(const TBitmap& a, const TBitmap& b) {
    double squares = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const TPixel p = a.Pixel(x, y);
            const TPixel q = b.Pixel(x, y);
            for (const int d :
                 {RedOf(p) - RedOf(q), GreenOf(p) - GreenOf(q), BlueOf(p) - BlueOf(q)}) {
                squares += d * d;
            }
        }
    }
    const double mse = squares / (3.0 * a.Width() * a.Height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}
