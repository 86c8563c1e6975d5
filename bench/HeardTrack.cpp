/*
 * Finds where each block the device wrote lies in the decoded track, then answers which track
 * position was heard at a given time. The constructor hashes short runs of the track into a sorted
 * index; Place walks the blocks in order, trying the expected next position first and searching
 * the index only when that fails. HeardAt reads the list Place leaves behind, so it gives false
 * until Place has run, and each Place starts the list and summary afresh.
 */
#include "bench/HeardTrack.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cstring>

namespace bench {
namespace {
constexpr int kKeyFrames = 8;  // frames hashed for a key
constexpr int kIndexStep = 64; // every this many frames of the track is indexed
} // namespace

HeardTrack::HeardTrack(std::vector<std::int16_t> track, int channels, int rate)
    : track_(std::move(track)),
      channels_(std::max(1, channels)),
      rate_(rate),
      frames_(static_cast<long long>(track_.size()) / channels_) {
    for (long long q = 0; q + kKeyFrames <= frames_; q += kIndexStep) {
        const std::int16_t* at = track_.data() + q * channels_;
        // Silent runs would all share one key and say nothing about the position, so they are left
        // out here and passed over in Find.
        if (std::all_of(at, at + kKeyFrames * channels_, [](std::int16_t s) { return s == 0; })) continue;
        index_.emplace_back(Key(at, channels_), q);
    }
    std::sort(index_.begin(), index_.end());
}

// Reads kKeyFrames frames from the pointer, so callers make sure that many remain. Equal keys are
// only a hint; Find confirms each with Holds.
std::uint64_t HeardTrack::Key(const std::int16_t* samples, int channels) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples);
    for (size_t i = 0; i < static_cast<size_t>(kKeyFrames * channels) * sizeof(std::int16_t); ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

bool HeardTrack::Holds(const std::vector<std::int16_t>& block, long long frame) const {
    const long long n = static_cast<long long>(block.size()) / channels_;
    for (long long i = 0; i < n; ++i) {
        const long long q = frame + i;
        for (int c = 0; c < channels_; ++c) {
            const std::int16_t heard = block[static_cast<size_t>(i * channels_ + c)];
            // Frames before the start or past the end count as zero, so with frame at -10 the
            // block's first ten frames must be silent.
            const std::int16_t want = q >= 0 && q < frames_ ? track_[static_cast<size_t>(q * channels_ + c)] : 0;
            if (heard != want) return false;
        }
    }
    return true;
}

bool HeardTrack::Find(const std::vector<std::int16_t>& block, long long& frame) const {
    const long long n = static_cast<long long>(block.size()) / channels_;
    // The track is indexed every 64 frames but the block may start anywhere, so each offset in it
    // is tried. A run at offset 24 that matches track frame 128 puts the block's start at 104.
    for (long long j = 0; j + kKeyFrames <= n; ++j) {
        const std::int16_t* at = block.data() + j * channels_;
        if (std::all_of(at, at + kKeyFrames * channels_, [](std::int16_t s) { return s == 0; })) continue;
        const std::uint64_t key = Key(at, channels_);
        // -1 sorts below every frame number, so the search lands on the first entry with this key;
        // where a passage repeats, the earliest place that holds is taken.
        auto it = std::lower_bound(index_.begin(), index_.end(), std::make_pair(key, -1LL));
        for (; it != index_.end() && it->first == key; ++it) {
            if (Holds(block, it->second - j)) {
                frame = it->second - j;
                return true;
            }
        }
    }
    return false;
}

void HeardTrack::Place(const std::vector<DiskTap::Block>& blocks) {
    summary_ = {};
    placed_.clear();
    bool previousPlaced = false;
    long long next = 0; // where the block after the last placed one starts
    for (const DiskTap::Block& b : blocks) {
        ++summary_.blocks;
        const int n = static_cast<int>(b.samples.size()) / channels_;
        long long frame = 0;
        // A silent block belongs to the track only if it follows a placed block and the track is
        // silent there too; otherwise it ends the run.
        if (std::all_of(b.samples.begin(), b.samples.end(), [](std::int16_t s) { return s == 0; }) &&
            !(previousPlaced && next > 0 && next < frames_ && Holds(b.samples, next))) {
            ++summary_.silent;
            previousPlaced = false;
            continue;
        }
        bool matchedNow = true;
        // Trying the following position first keeps a repeated passage from being placed at its
        // earlier copy.
        if (previousPlaced && Holds(b.samples, next)) {
            frame = next;
            ++summary_.matched;
        } else if (Find(b.samples, frame)) {
            ++summary_.matched;
            // The gap is measured from the last placed block, even across silence: with next at
            // 1000, a block found at 1500 adds 500 skipped frames. A jump back counts as a restart
            // but skips nothing.
            if (!placed_.empty()) {
                ++summary_.restarts;
                if (frame > next) summary_.skipped += frame - next;
            }
        } else if (previousPlaced) {
            frame = next; // a sound effect over the music: the music goes on underneath
            ++summary_.continued;
            matchedNow = false;
        } else {
            ++summary_.unplaced;
            continue;
        }
        if (placed_.empty()) summary_.firstFrame = std::max(0LL, frame);
        placed_.push_back({b.at, frame, n, !matchedNow});
        next = frame + n;
        summary_.lastFrame = std::min(next, frames_);
        previousPlaced = true;
    }
    // Blocks taken as following on after the last one found are not known to be the track (the
    // music may have stopped under the last sound effect).
    while (!placed_.empty() && placed_.back().assumed) {
        placed_.pop_back();
        --summary_.continued;
        ++summary_.unplaced;
    }
    if (!placed_.empty()) summary_.lastFrame = std::min(placed_.back().frame + placed_.back().frames, frames_);
}

bool HeardTrack::HeardAt(std::chrono::steady_clock::time_point t, double& seconds) const {
    if (placed_.empty() || t < placed_.front().at) return false;
    // Finds the first block later than t, so the one before it holds t; the check above guarantees
    // that there is one before.
    auto it = std::upper_bound(placed_.begin(), placed_.end(), t,
                               [](std::chrono::steady_clock::time_point v, const Placed& p) { return v < p.at; });
    const Placed& p = *(it - 1);
    double frame = 0;
    // When the next block follows on in the track, the position is interpolated between the two
    // stamps: 1024 frames written 20 ms apart put a time 5 ms in at frame 256 of the block.
    // Otherwise the nominal rate is used, and only as far as the block's own length.
    if (it != placed_.end() && it->frame == p.frame + p.frames) {
        // The device's own pace between two writes.
        const double span = std::chrono::duration<double>(it->at - p.at).count();
        const double into = std::chrono::duration<double>(t - p.at).count();
        frame = static_cast<double>(p.frame) + (span > 0 ? into / span : 0.0) * p.frames;
    } else {
        const double into = std::chrono::duration<double>(t - p.at).count() * rate_;
        if (into > p.frames) return false; // after the last block of the track
        frame = static_cast<double>(p.frame) + into;
    }
    seconds = frame / rate_;
    return true;
}

std::vector<std::int16_t> HeardTrack::Decode(const std::string& path, std::string& error) {
    // SDL_mixer converts to the format of the opened device, so the mixer must be open before this
    // is called.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = std::string("cannot decode ") + path + ": " + Mix_GetError();
        return {};
    }
    // alen counts bytes, hence the division; the samples are copied out because freeing the chunk
    // frees its buffer.
    std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return samples;
}

} // namespace bench
