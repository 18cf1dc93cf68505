/*
 * Keeps one thread-local byte budget, which a WriteFault arms and clears and WriteFaultFor spends.
 */
#include "WriteFault.h"

namespace {
struct FaultState {
    bool active = false;
    int errorNumber = 0;
    std::size_t allowance = 0;
};
thread_local FaultState fault;
} // namespace

WriteFault::WriteFault(int errorNumber, std::size_t bytesBefore) {
    fault = {true, errorNumber, bytesBefore};
}

WriteFault::~WriteFault() {
    fault = {};
}

int WriteFaultFor(std::size_t bytes) {
    if (!fault.active) {
        return 0;
    }
    // A write that would cross the allowance spends nothing: with 10 left, 12 fails but 8 still
    // passes.
    if (bytes > fault.allowance) {
        return fault.errorNumber;
    }
    fault.allowance -= bytes;
    return 0;
}
