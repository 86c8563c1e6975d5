#pragma once

namespace soak {

// What the process holds right now, read from /proc/self.
struct ProcessFigures {
    double residentMb = 0;
    int fileDescriptors = 0;
    int threads = 0;

    static ProcessFigures Now();
};

} // namespace soak
