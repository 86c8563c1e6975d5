#include "platform/links/DesktopUrlOpener.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "platform/links/UrlPolicy.h"
#include "platform/process/ProcessRunner.h"

namespace platform {

DesktopUrlOpener::~DesktopUrlOpener() {
    // An opener still running (a browser kept in the foreground) is left to init after we exit.
    WaitAll(200);
}

bool DesktopUrlOpener::Open(const std::string& url) {
    ReapFinished();
    std::optional<std::string> target = UrlPolicy::ForDesktop(url);
    if (!target) {
        engine::Log::Warning("Refused to open link: " + url);
        return false;
    }
    const auto now = now_();
    if (lastStart_ && now - *lastStart_ < kMinInterval) {
        // One line for a burst: a flood of taps would flood the log as well.
        if (++dropped_ == 1)
            engine::Log::Warning("Link not opened, another was opened less than a second ago: " + *target);
        return false;
    }
    if (dropped_ > 1) engine::Log::Info(std::to_string(dropped_) + " links were not opened since the last one");
    dropped_ = 0;
    std::optional<pid_t> pid = ProcessRunner::Start({program_, *target});
    if (!pid) return false;
    lastStart_ = now;
    children_.push_back(*pid);
    lastOpened_ = *target;
    engine::Log::Info("Opening link " + *target);
    return true;
}

int DesktopUrlOpener::ReapFinished() {
    // remove_if asks TryReap once per pid, which matters because a child can be reaped only once.
    children_.erase(std::remove_if(children_.begin(), children_.end(), ProcessRunner::TryReap), children_.end());
    return static_cast<int>(children_.size());
}

bool DesktopUrlOpener::WaitAll(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (ReapFinished() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace platform
