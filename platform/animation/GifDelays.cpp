#include "GifDelays.h"

#include <algorithm>
#include <cstdint>

std::vector<int> GifDelays(int frameCount, int intervalMs) {
    constexpr int shortestMs = 20;
    const std::int64_t interval = std::max(intervalMs, shortestMs);
    std::vector<int> delays;
    delays.reserve(static_cast<std::size_t>(std::max(frameCount, 0)));
    // The end of frame k is at k × interval, rounded to the nearest
    // hundredth, halves down (so 25 ms starts with 20, not 30).
    std::int64_t previousEnd = 0;
    for (int k = 1; k <= frameCount; ++k) {
        const std::int64_t end = (k * interval + 4) / 10;
        delays.push_back(static_cast<int>(end - previousEnd));
        previousEnd = end;
    }
    return delays;
}
