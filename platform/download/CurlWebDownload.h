#pragma once
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/download/WebDownload.h"
#include "platform/download/WebDownloadOptions.h"

namespace engine {
class MainThreadQueue;
}

namespace platform {

// libcurl on one worker thread per request; http and https only, also when redirected, and an
// https request is never redirected to plain http.
// The destructor aborts running transfers and joins their threads.
class CurlWebDownload : public WebDownload {
public:
    // `caFile`: PEM file of the certificate authorities https servers are checked against; empty
    // for the system's own. Peers and host names are always verified.
    explicit CurlWebDownload(engine::MainThreadQueue* queue = nullptr, WebDownloadOptions options = {},
                             std::string caFile = {});
    ~CurlWebDownload() override;
    CurlWebDownload(const CurlWebDownload&) = delete;
    CurlWebDownload& operator=(const CurlWebDownload&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url, Completion onDone = {}) override;

private:
    void Run(const std::shared_ptr<WebRequest>& request, const Completion& onDone);

    engine::MainThreadQueue* queue_;
    WebDownloadOptions options_;
    std::string caFile_;
    std::atomic<bool> stopping_{false};
    std::mutex threadsMutex_;
    std::vector<std::thread> threads_;
};

} // namespace platform
