#pragma once

#include "platform/graphics/TBitmap.h"

#include <cstdint>
#include <vector>

// Frames of the size the preview shows.
constexpr int FrameSide = 70;

// White frames with a red square that moves right and a blue one that stays:
// what a user's drawings centred on white look like, in three colours.
inline std::vector<TBitmap> MovingSquare(int count) {
    std::vector<TBitmap> frames;
    for (int k = 0; k < count; ++k) {
        TBitmap b(FrameSide, FrameSide);
        for (int y = 30; y < 40; ++y) {
            for (int x = 0; x < 10; ++x) {
                b.SetPixel(5 + 7 * k + x, y, PixelOf(clRed));
                b.SetPixel(x + 2, y - 25, PixelOf(clBlue));
            }
        }
        frames.push_back(std::move(b));
    }
    return frames;
}

// Smooth colours everywhere, shifted each frame: 4900 colours a frame.
inline std::vector<TBitmap> Gradients(int count) {
    std::vector<TBitmap> frames;
    for (int k = 0; k < count; ++k) {
        TBitmap b(FrameSide, FrameSide);
        for (int y = 0; y < FrameSide; ++y) {
            for (int x = 0; x < FrameSide; ++x) {
                b.SetPixel(x, y,
                           PixelOf(static_cast<std::uint8_t>(x * 3 + k),
                                   static_cast<std::uint8_t>(y * 3),
                                   static_cast<std::uint8_t>((x + y) * 2 + 5 * k)));
            }
        }
        frames.push_back(std::move(b));
    }
    return frames;
}

// Each frame has 200 colours of its own, so they cannot share one table.
inline std::vector<TBitmap> OwnPalettes(int count) {
    std::vector<TBitmap> frames;
    for (int k = 0; k < count; ++k) {
        TBitmap b(FrameSide, FrameSide);
        for (int y = 0; y < FrameSide; ++y) {
            for (int x = 0; x < FrameSide; ++x) {
                const int c = (y * FrameSide + x) % 200;
                b.SetPixel(x, y,
                           PixelOf(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(k * 40),
                                   static_cast<std::uint8_t>(255 - c)));
            }
        }
        frames.push_back(std::move(b));
    }
    return frames;
}

// Exactly 256 colours shared by every frame, which leaves the global table no
// room for a transparent index; the frames differ in one corner.
inline std::vector<TBitmap> FullTable(int count) {
    std::vector<TBitmap> frames;
    for (int k = 0; k < count; ++k) {
        TBitmap b(FrameSide, FrameSide);
        for (int y = 0; y < FrameSide; ++y) {
            for (int x = 0; x < FrameSide; ++x) {
                const int c = (y * FrameSide + x + (x < 8 && y < 8 ? k : 0)) % 256;
                b.SetPixel(
                    x, y,
                    PixelOf(static_cast<std::uint8_t>(c), 17, static_cast<std::uint8_t>(c / 2)));
            }
        }
        frames.push_back(std::move(b));
    }
    return frames;
}

// The same frame again and again.
inline std::vector<TBitmap> Repeated(int count) {
    return std::vector<TBitmap>(static_cast<std::size_t>(count), MovingSquare(1).front());
}

// Moving square frames where the second and third repeat the first.
inline std::vector<TBitmap> RepeatInMiddle() {
    std::vector<TBitmap> frames = MovingSquare(5);
    frames[1] = frames[0];
    frames[2] = frames[0];
    return frames;
}
