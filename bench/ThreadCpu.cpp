/*
 * Sums the CPU time of the process's threads by walking its task folder in /proc, and gives 0 when
 * that folder cannot be opened.
 */
#include "ThreadCpu.h"

#include <dirent.h>
#include <fstream>
#include <memory>
#include <string>

std::uint64_t ThreadCpuNs() {
    std::uint64_t total = 0;
    struct CloseDir {
        void operator()(DIR* dir) const { closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseDir> tasks(opendir("/proc/self/task"));
    if (!tasks) {
        return 0;
    }
    while (const dirent* entry = readdir(tasks.get())) {
        // Skips the "." and ".." entries; the others are thread ids.
        if (entry->d_name[0] == '.') {
            continue;
        }
        // The first field of schedstat: time spent on the CPU, in ns.
        std::ifstream stat(std::string("/proc/self/task/") + entry->d_name + "/schedstat");
        std::uint64_t ns = 0;
        // A thread that ends during the walk leaves nothing to read and adds nothing.
        if (stat >> ns) {
            total += ns;
        }
    }
    return total;
}
