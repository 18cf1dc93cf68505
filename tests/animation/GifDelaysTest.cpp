#include "platform/animation/GifDelays.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <numeric>

namespace {

struct DelayCase {
    int frames;
    int intervalMs;
    std::vector<int> hundredths;
};

const DelayCase delayCases[] = {
    {4, 25, {2, 3, 2, 3}},
    {4, 35, {3, 4, 3, 4}},
    {3, 100, {10, 10, 10}},
    {3, 5, {2, 2, 2}}, // faster than a GIF plays: 20 ms
    {2, 19, {2, 2}},
    {5, 20, {2, 2, 2, 2, 2}},
    {6, 21, {2, 2, 2, 2, 2, 3}},
    {8, 33, {3, 4, 3, 3, 3, 4, 3, 3}},
    {1, 25, {2}}, // a lone frame: half a hundredth rounds down
    {1, 2000, {200}},
    {8, 1999, {200, 200, 200, 200, 199, 200, 200, 200}},
    {0, 100, {}},
};

TEST(GifDelays, CarryTheRoundingError) {
    for (const DelayCase& c : delayCases) {
        EXPECT_EQ(GifDelays(c.frames, c.intervalMs), c.hundredths)
            << c.frames << " frames of " << c.intervalMs << " ms";
    }
}

// For every interval the program allows and every number of slots: each
// delay within 10 ms of the interval and never under 20 ms, the loop within
// 5 ms of n × interval (the rounding of its end).
TEST(GifDelays, StayCloseToTheIntervalForEveryInterval) {
    for (int interval = 20; interval <= 2000; ++interval) {
        for (int n = 1; n <= 8; ++n) {
            const std::vector<int> delays = GifDelays(n, interval);
            for (const int d : delays) {
                ASSERT_LE(std::abs(d * 10 - interval), 10) << interval << " ms, " << n;
                ASSERT_GE(d, 2) << interval << " ms, " << n;
            }
            const int total = std::accumulate(delays.begin(), delays.end(), 0) * 10;
            ASSERT_LE(std::abs(total - n * interval), 5) << interval << " ms, " << n;
        }
    }
}

} // namespace
