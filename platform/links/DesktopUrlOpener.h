#pragma once
#include <sys/types.h>
#include <vector>

#include "platform/links/UrlOpener.h"

namespace platform {

// Hands links to the desktop opener (xdg-open by default; tests use /bin/true). Children are
// reaped when they end, on later calls and on destruction, so none is left a zombie.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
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
    std::vector<pid_t> children_;
    std::string lastOpened_;
};

} // namespace platform
