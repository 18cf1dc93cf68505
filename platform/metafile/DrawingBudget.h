#pragma once

#include <cstdint>

// The work one metafile may ask for, in units the file itself decides, so
// that a file gets the same verdict on every machine, in every build and
// under any load.
struct DrawingWork {
    std::int64_t Records = 0; // records played
    std::int64_t Points = 0;  // points, path elements, dashes and region rectangles handled
    std::int64_t Pixels = 0;  // pixels painted or scanned, as far as they fall on the bitmap
    std::int64_t Glyphs = 0;  // characters laid out or drawn
};

// Counts the work of drawing one metafile against its bounds. Each kind of
// work is charged before it is done, so one costly record is refused
// before it runs rather than after.
class DrawingBudget {
public:
    explicit DrawingBudget(const DrawingWork& bounds)
        : bounds_(bounds) {}

    // Each throws "Metafile is too complex to draw" once its kind of work
    // exceeds its bound.
    void Records(std::int64_t n) { Charge(spent_.Records, n, bounds_.Records); }
    void Points(std::int64_t n) { Charge(spent_.Points, n, bounds_.Points); }
    // Pixels as an area, which may be fractional, huge or not a number.
    void Pixels(double n);
    void Glyphs(std::int64_t n) { Charge(spent_.Glyphs, n, bounds_.Glyphs); }

    const DrawingWork& Spent() const { return spent_; }

private:
    static void Charge(std::int64_t& spent, std::int64_t n, std::int64_t bound);

    DrawingWork bounds_;
    DrawingWork spent_;
};
