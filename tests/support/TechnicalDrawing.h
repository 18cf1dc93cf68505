#pragma once

// A large technical drawing, as CAD and drawing programs export them: a
// frame and title block, a grid of long lines, thousands of short lines,
// polylines and dimension chains, filled and hatched rectangles, circles,
// labels in Latin and Cyrillic, dashed centre lines and a stamped bitmap,
// spread over the whole frame. The same drawing at any size, with a given
// number of short lines (the rest grows with it), the same bytes every run.

#include "tests/support/MetafileWriter.h"

namespace mfwriter {

// The size of the largest real drawings a user tried, in pixels at 96 dpi.
inline constexpr int LargeDrawingWidth = 12047;
inline constexpr int LargeDrawingHeight = 15591;

Bytes TechnicalDrawingEmf(int width, int height, int lines);
// The same drawn over a scan: a grey run-length coded bitmap of the given
// size (a few bytes a row however wide), stretched over the sheet first.
Bytes TracedScanEmf(int width, int height, int lines, int scanWidth, int scanHeight);
// Placeable, at 96 units per inch; both sides at most 32767.
Bytes TechnicalDrawingWmf(int width, int height, int lines);

} // namespace mfwriter
