#pragma once

#include <cstdint>

// The processor time one metafile may take to draw. Checked between records
// and between the pieces of a costly one (the glyphs of a long text), so no
// file, however many or slow its records, holds the program for long.
// Processor time rather than wall time: a busy machine must not turn a
// good file away.
class DrawingBudget {
public:
    explicit DrawingBudget(double seconds);

    // Throws "Metafile is too complex to draw" once the time is spent. Cheap:
    // reads the clock only every few calls, for work that is small each
    // time (a record that only sets state, one glyph).
    void Check();

    // The same, reading the clock now: after work of unknown size (painting).
    void CheckNow();

private:
    static std::int64_t Now();

    std::int64_t deadline_;
    unsigned calls_ = 0;
};
