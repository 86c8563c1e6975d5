#pragma once
#include <cstddef>

namespace platform {

// Limits of one libcurl transfer.
struct WebDownloadOptions {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedSeconds is abandoned.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 15;
    std::size_t maxBytes = 1 << 20;
    long maxRedirects = 5;
};

} // namespace platform
