#pragma once

#include <cstdint>
#include <sys/types.h>

// What a running process holds in memory, from /proc, in kibibytes.
struct ProcessMemory {
    long residentKiB = 0;     // VmRSS
    long privateDirtyKiB = 0; // Private_Dirty of smaps_rollup
};

// Throws std::runtime_error when the process cannot be read.
ProcessMemory ReadProcessMemory(pid_t pid);

// This process's resident high-water mark (VmHWM), in bytes: reset to the
// resident set by ResetPeakResident, which returns that set.
std::int64_t ResetPeakResident();
std::int64_t PeakResident();
