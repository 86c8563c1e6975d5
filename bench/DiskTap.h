#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// The other end of SDL's `disk` audio driver: a FIFO the driver writes its mixed blocks into,
// read on a thread of its own that stamps each block with the moment the driver wrote it: when
// it arrived, less what the driver's stdio buffer held it back. The pipe holds one block, so the
// driver cannot run ahead of the reader.
class DiskTap {
public:
    struct Block {
        std::chrono::steady_clock::time_point at; // when its first sample sounds
        std::vector<std::int16_t> samples;        // interleaved, as the device was given them
    };

    // Makes the FIFO at `path` and starts reading it in blocks of `blockBytes` (the mixer's
    // block) of 16-bit samples, `channels` at `rate` frames a second.
    DiskTap(std::string path, int blockBytes, int channels = 2, int rate = 44100);
    ~DiskTap();
    DiskTap(const DiskTap&) = delete;
    DiskTap& operator=(const DiskTap&) = delete;

    // Empty when reading; else why not.
    const std::string& error() const { return error_; }
    // Whether the reader got a real-time priority (its stamps are then not late under load).
    bool realtime() const { return realtime_; }
    // Stops reading (the driver must have closed its end, or be about to) and hands the blocks over.
    std::vector<Block> Finish();

private:
    void Read();

    std::string path_;
    int blockBytes_;
    int channels_, rate_;
    std::chrono::steady_clock::time_point lastRead_{}, lastFlush_{};
    size_t flushStart_ = 0; // the first block of the flush being read
    int flushes_ = 0;
    std::string error_;
    std::atomic<bool> stop_{false};
    bool realtime_ = false;
    std::mutex mutex_;
    std::vector<Block> blocks_;
    std::thread reader_;
};

} // namespace bench
