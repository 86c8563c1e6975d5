#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace app {

// Frame times of a run, kept in memory and written to a CSV file when the run ends, so that
// recording them adds no file work to any frame: one line per frame with its scene, when it
// started (ms from the first frame), how long after the frame before it it started, and how
// long its own work took (events, game, drawing; not the wait for the display).
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    // Records into `path` (nothing when empty).
    explicit FrameTimes(std::string path);
    bool enabled() const { return !path_.empty(); }
    // The frame that started at `start` and ended its work at `workDone`, in `scene`.
    void Add(Clock::time_point start, Clock::time_point workDone, const std::string& scene);
    // Writes the file; false (and a log line) when it cannot be written.
    bool Write() const;

private:
    struct Sample {
        float startMs, intervalMs, workMs;
        int scene; // index into scenes_
    };
    std::string path_;
    std::vector<Sample> samples_;
    std::vector<std::string> scenes_, fields_; // the scenes as named and as written
    Clock::time_point first_{}, last_{};
};

} // namespace app
