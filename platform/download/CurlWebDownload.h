#pragma once
#include "platform/download/WebDownload.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class MainThreadQueue;
}

namespace platform {

struct WebDownloadOptions {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedSeconds is abandoned.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 15;
    std::size_t maxBytes = 1 << 20;
    long maxRedirects = 5;
};

// libcurl on one worker thread per request; http and https only, also when redirected.
// The destructor aborts running transfers and joins their threads.
class CurlWebDownload : public WebDownload {
public:
    explicit CurlWebDownload(engine::MainThreadQueue* queue = nullptr, WebDownloadOptions options = {});
    ~CurlWebDownload() override;
    CurlWebDownload(const CurlWebDownload&) = delete;
    CurlWebDownload& operator=(const CurlWebDownload&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url, Completion onDone = {}) override;

private:
    void Run(const std::shared_ptr<WebRequest>& request, const Completion& onDone);

    engine::MainThreadQueue* queue_;
    WebDownloadOptions options_;
    std::atomic<bool> stopping_{false};
    std::mutex threadsMutex_;
    std::vector<std::thread> threads_;
};

} // namespace platform
