#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

#include "platform/links/UrlOpener.h"

namespace platform {

// Hands links to the desktop opener (xdg-open by default; tests use /bin/true). Children are
// reaped when they end, on later calls and on destruction, so none is left a zombie. At most one
// link a second is opened: a flood of taps on a link would otherwise start a browser per tap.
class DesktopUrlOpener : public UrlOpener {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kMinInterval{1000};

    explicit DesktopUrlOpener(std::string program = "xdg-open", Clock now = std::chrono::steady_clock::now)
        : program_(std::move(program)), now_(std::move(now)) {}
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool Open(const std::string& url) override;
    // Reaps the children that have ended; returns how many are still running.
    int ReapFinished();
    // Waits up to timeoutMs for every child to end; true when all are reaped.
    bool WaitAll(int timeoutMs);
    const std::string& LastOpened() const { return lastOpened_; }

private:
    std::string program_;
    Clock now_;
    std::optional<std::chrono::steady_clock::time_point> lastStart_;
    int dropped_ = 0;
    std::vector<pid_t> children_;
    std::string lastOpened_;
};

} // namespace platform
