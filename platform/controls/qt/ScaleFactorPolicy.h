#pragma once

// High-DPI screens get exactly the scale factor the desktop asks for, be it
// whole or fractional (1.25, 1.5, 1.75, 2, 3), whether it comes from
// QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS or the screen's DPI: the window
// is then round(665 · factor) × round(312 · factor) device pixels.
//
// The controls draw for that: pictures are scaled nearest-neighbour, so at
// a fractional factor some picture pixels come out one device pixel wider
// than others but every device pixel has a colour of the picture; lines and
// bevels are filled without antialiasing, so they keep their own colours;
// text is laid out at the device resolution.

// Chooses the toolkit's pass-through rounding for every factor, and drops
// QT_SCALE_FACTOR_ROUNDING_POLICY from the environment, which would
// override that choice and round 1.25 down to 1 or 1.5 up to 2. Call it
// before the toolkit starts.
void UseExactScaleFactors();
