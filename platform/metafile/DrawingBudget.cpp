#include "DrawingBudget.h"

#include "MetafileError.h"

#include <ctime>

namespace {

// Reading the thread's processor clock is a system call: once in this many
// small pieces of work is often enough.
constexpr unsigned CallsPerClockRead = 64;

} // namespace

DrawingBudget::DrawingBudget(double seconds)
    : deadline_(Now() + static_cast<std::int64_t>(seconds * 1e9)) {}

void DrawingBudget::Check() {
    if (++calls_ % CallsPerClockRead == 0) {
        CheckNow();
    }
}

void DrawingBudget::CheckNow() {
    if (Now() > deadline_) {
        throw TooComplexMetafile();
    }
}

std::int64_t DrawingBudget::Now() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}
