#pragma once

// How an edge in the 3-D look meets the eye: flat (not drawn), sunk into the
// surface, or standing out of it.
enum class TBevelCut { bvNone, bvLowered, bvRaised };
