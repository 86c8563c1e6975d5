/*
 * Passes one result between threads: Finish fills the strings under the mutex, then raises done_.
 */
#include "platform/download/WebRequest.h"

namespace platform {

std::string WebRequest::text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

std::string WebRequest::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void WebRequest::Finish(std::string text, std::string error) {
    {
        std::lock_guard lock(mutex_);
        // A second Finish is ignored; the first result stands.
        if (done_.load(std::memory_order_relaxed)) return;
        if (error.empty()) text_ = std::move(text);
        error_ = std::move(error);
    }
    // Raised last, so whoever sees isDone() true also finds the strings filled.
    done_.store(true, std::memory_order_release);
}

} // namespace platform
