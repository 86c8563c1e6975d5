#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace harness {

// The other processes of a gallery shared between processes: the same command line with
// --gallery-part K/N added, each part K writing every Nth picture. Each process plays the whole
// gallery (frames that are not pictured cost little), so every picture comes from the same state
// as in one process. A part's output goes to DIR/gallery-part-K.log, kept only when it failed.
class GalleryParts {
public:
    // `commandLine`: this process's arguments, the program first.
    GalleryParts(std::vector<std::string> commandLine, std::string folder)
        : commandLine_(std::move(commandLine)), folder_(std::move(folder)) {}
    GalleryParts(const GalleryParts&) = delete;
    GalleryParts& operator=(const GalleryParts&) = delete;
    // Stops parts still running (they are waited for first by Wait).
    ~GalleryParts();

    // Starts parts 1 to parts - 1; false (logged) when one cannot be started.
    bool Start(int parts);
    // Waits for every part started; the number that failed, each logged with its log file.
    int Wait();

private:
    std::string LogFile(int part) const;

    std::vector<std::string> commandLine_;
    std::string folder_;
    std::vector<std::pair<int, pid_t>> running_; // part, process
};

} // namespace harness
