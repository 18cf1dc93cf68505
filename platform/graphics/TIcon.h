#pragma once

#include "TBitmap.h"

#include <functional>
#include <vector>

// An icon offered at several square sizes, each drawn only when it is asked
// for. A window reads its icon once, when it is created, so no picture need
// be kept in memory for the life of the program.
struct TIcon {
    // The sides offered, in pixels, smallest first.
    std::vector<int> Sizes;
    // The picture at one of Sizes; pixels whose top byte is 0 are
    // transparent.
    std::function<TBitmap(int side)> Draw;
};
