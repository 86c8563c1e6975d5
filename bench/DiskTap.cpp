#include "bench/DiskTap.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

DiskTap::DiskTap(std::string path, int blockBytes, int channels, int rate)
    : path_(std::move(path)), blockBytes_(blockBytes), channels_(channels), rate_(rate) {
    ::unlink(path_.c_str());
    if (::mkfifo(path_.c_str(), 0600) != 0) {
        error_ = "cannot make the FIFO " + path_ + ": " + std::strerror(errno);
        return;
    }
    reader_ = std::thread([this] { Read(); });
    sched_param param{};
    param.sched_priority = 10;
    realtime_ = pthread_setschedparam(reader_.native_handle(), SCHED_FIFO, &param) == 0;
}

DiskTap::~DiskTap() {
    stop_ = true;
    if (reader_.joinable()) {
        // A reader still waiting for the driver to open its end: open it ourselves to wake it.
        const int wake = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        reader_.join();
        if (wake >= 0) ::close(wake);
    }
    ::unlink(path_.c_str());
}

void DiskTap::Read() {
    // Opening for reading waits for the writer; non-blocking, then polled, so a stop is seen.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return;
    // One block in the pipe: the writer is held to the reader's pace, never ahead of the stamps.
    ::fcntl(fd, F_SETPIPE_SZ, blockBytes_);
    std::vector<std::int16_t> pending;
    std::vector<char> buffer(static_cast<size_t>(blockBytes_));
    size_t have = 0;
    bool opened = false;
    while (!stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::read(fd, buffer.data() + have, buffer.size() - have);
        const auto now = std::chrono::steady_clock::now();
        if (n == 0) {
            if (opened) break; // the driver closed its end
            ::usleep(1000);    // no writer yet
            continue;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            break;
        }
        opened = true;
        have += static_cast<size_t>(n);
        if (have < buffer.size()) continue;
        Block block{now, std::vector<std::int16_t>(buffer.size() / sizeof(std::int16_t))};
        std::memcpy(block.samples.data(), buffer.data(), buffer.size());
        have = 0;
        const std::lock_guard<std::mutex> lock(mutex_);
        // The driver writes through a stdio buffer of one block, which goes into the pipe when
        // the next block is written: the blocks read within a moment of each other are one
        // flush, of which the last was written now and each before it one device period earlier.
        const bool sameFlush = !blocks_.empty() && now - lastRead_ < std::chrono::milliseconds(1);
        if (!sameFlush) {
            if (!blocks_.empty()) {
                lastFlush_ = lastRead_;
                ++flushes_;
            }
            flushStart_ = blocks_.size();
        }
        lastRead_ = now;
        blocks_.push_back(std::move(block));
        const size_t inFlush = blocks_.size() - flushStart_;
        if (inFlush < 2) continue;
        const double length = static_cast<double>(blocks_.back().samples.size()) / channels_ / rate_;
        const double period =
            flushes_ > 0 ? std::chrono::duration<double>(now - lastFlush_).count() / static_cast<double>(inFlush)
                         : length;
        for (size_t i = flushStart_; i < blocks_.size(); ++i) {
            const double before = period * static_cast<double>(blocks_.size() - 1 - i);
            blocks_[i].at = now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(before));
        }
    }
    ::close(fd);
}

std::vector<DiskTap::Block> DiskTap::Finish() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::move(blocks_);
}

} // namespace bench
