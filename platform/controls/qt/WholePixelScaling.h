#pragma once

#include <string>
#include <string_view>

// High-DPI screens get a whole number of device pixels per logical pixel:
// the factor a desktop sets is rounded to the nearest whole number, halves
// up, never below 1 (1.25 → 1; 1.5, 1.75 and 2 → 2; 3 → 3).
//
// Pixel art cannot be scaled evenly by a fractional factor: at 1.25 a
// 70-pixel picture would cover 87.5 device pixels, so some of its pixels
// would be drawn one device pixel wide and others two, a one-pixel bevel
// line would blur or vary in width, and the 70 × 70 frames, which start at
// odd logical positions, would fall between device pixels. At a whole
// factor every picture pixel, every line and every control edge is a whole
// block of device pixels. Rounding to the nearest keeps the window within a
// third of the size the desktop asks for (1.5 drawn at 2); rounding down
// would draw 1.5 (RoundPreferFloor) or 1.75 (Floor) at 1, too small to read
// on such a screen.

// Chooses that rounding for the factor the toolkit derives from the
// screen's DPI, and applies it to the factors set in the environment
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), which the toolkit would
// otherwise take unrounded. Call it before the toolkit starts.
void UseWholePixelScaling();

// A factor as the environment spells it, rounded; a text that is no
// positive number stays as it is, for the toolkit to ignore as before.
std::string RoundedScaleFactor(std::string_view factor);

// A list of screen factors, "F;F" or "NAME=F;NAME=F", each factor rounded.
std::string RoundedScreenScaleFactors(std::string_view factors);
