#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/DiskTap.h"

namespace bench {

// What the device played, as positions in a track: each written block matched sample for sample
// against the decoded track, so the heard position is known at every moment between the first
// and the last block of the track.
class HeardTrack {
public:
    // The track decoded as the mixer decodes it (interleaved stereo at the mixer's rate).
    HeardTrack(std::vector<std::int16_t> track, int channels, int rate);

    struct Summary {
        int blocks = 0;            // blocks written
        int matched = 0;           // found in the track sample for sample
        int continued = 0;         // taken as following on (another sound mixed over the music)
        int silent = 0;            // all zero
        int unplaced = 0;          // neither
        long long firstFrame = -1; // the first track frame heard (0: the track started at its start)
        long long lastFrame = -1;  // one past the last frame heard
        long long skipped = 0;     // frames of the track passed over between blocks
        int restarts = 0;          // blocks that did not follow on from the one before
    };

    // Places the blocks written by the device (in order).
    void Place(const std::vector<DiskTap::Block>& blocks);
    const Summary& summary() const { return summary_; }
    // The heard position in seconds of track at `t`; false outside the track's blocks.
    bool HeardAt(std::chrono::steady_clock::time_point t, double& seconds) const;
    double Length() const { return static_cast<double>(frames_) / rate_; }

    // Reads `path` with SDL_mixer as a whole sound at the device's format; empty on failure.
    static std::vector<std::int16_t> Decode(const std::string& path, std::string& error);

private:
    struct Placed {
        std::chrono::steady_clock::time_point at;
        long long frame; // the track frame of the block's first sample (may be before 0)
        int frames;
        bool assumed; // taken as following on, not found
    };
    // Candidates for the block's place from the index; the one that holds is returned in `frame`.
    bool Find(const std::vector<std::int16_t>& block, long long& frame) const;
    // The block holds the track from `frame` on (silence outside the track).
    bool Holds(const std::vector<std::int16_t>& block, long long frame) const;
    static std::uint64_t Key(const std::int16_t* samples, int channels);

    std::vector<std::int16_t> track_;
    int channels_;
    int rate_;
    long long frames_;
    std::vector<std::pair<std::uint64_t, long long>> index_; // sorted by key
    std::vector<Placed> placed_;
    Summary summary_;
};

} // namespace bench
