#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace platform {

// One download of a URL to text. Filled by a worker thread, read by the game after isDone()
// turned true (a timed routine polls it).
class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // The body; empty until done, and empty on error.
    std::string text() const;
    // Empty on success; a short description of what went wrong otherwise.
    std::string error() const;
    bool hasError() const { return !error().empty(); }

    // Called once by the backend that owns the transfer.
    void Finish(std::string text, std::string error);

private:
    std::string url_;
    mutable std::mutex mutex_;
    std::string text_;
    std::string error_;
    std::atomic<bool> done_{false};
};

} // namespace platform
