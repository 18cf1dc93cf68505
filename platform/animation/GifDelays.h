#pragma once

#include <vector>

// The delays, in hundredths of a second, of frameCount GIF frames that each
// last intervalMs. Viewers play a delay under 2 hundredths as 10, so faster
// intervals are written as 20 ms. From 20 ms up the delays are rounded with
// the error carried on, so that every delay is within 10 ms of the interval
// and the frames together last frameCount × intervalMs within 5 ms (25 ms
// gives 2, 3, 2, 3). The loop repeats the same delays.
std::vector<int> GifDelays(int frameCount, int intervalMs);
