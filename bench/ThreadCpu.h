#pragma once

#include <cstdint>

// The CPU time every thread of this process has run so far, in nanoseconds,
// summed from the scheduler's own per-thread counters (not clock ticks).
std::uint64_t ThreadCpuNs();
