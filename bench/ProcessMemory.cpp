/*
 * Reads memory figures by scanning /proc text files for one named field. Every reader goes through
 * the same line search, which throws when the field is missing or has no number.
 */
#include "ProcessMemory.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The number after "key:" in a /proc file of "key: value kB" lines.
long FieldKiB(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // The colon must follow directly, so a key never matches a longer field name that merely
        // begins with it.
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() &&
            line[key.size()] == ':') {
            std::istringstream value(line.substr(key.size() + 1));
            long kib = 0;
            if (value >> kib) {
                return kib;
            }
        }
    }
    throw std::runtime_error("no " + key + " in " + path);
}

} // namespace

ProcessMemory ReadProcessMemory(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid) + "/";
    return {FieldKiB(proc + "status", "VmRSS"), FieldKiB(proc + "smaps_rollup", "Private_Dirty")};
}

std::int64_t ResetPeakResident() {
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        // This write brings VmHWM down to the present resident set. The baseline is read after it,
        // in kB, hence the factor of 1024.
        std::fputs("5", clear);
        std::fclose(clear);
    }
    return std::int64_t{FieldKiB("/proc/self/status", "VmRSS")} * 1024;
}

std::int64_t PeakResident() {
    return std::int64_t{FieldKiB("/proc/self/status", "VmHWM")} * 1024;
}
