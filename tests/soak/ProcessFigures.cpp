/*
 * Samples the running process through Linux's /proc/self: resident memory comes from statm, and
 * descriptors and threads from counting folder entries.
 */
#include "tests/soak/ProcessFigures.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace soak {

namespace {

int CountEntries(const char* folder) {
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        ++n;
    return n;
}

} // namespace

ProcessFigures ProcessFigures::Now() {
    ProcessFigures f;
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    // statm counts in pages, so 25600 resident pages of 4096 bytes give 100 MB.
    f.residentMb = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    // The folder listing itself holds one descriptor while it counts.
    f.fileDescriptors = CountEntries("/proc/self/fd") - 1;
    f.threads = CountEntries("/proc/self/task");
    return f;
}

} // namespace soak
