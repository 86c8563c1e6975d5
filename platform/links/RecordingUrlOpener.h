#pragma once
#include <vector>

#include "platform/links/UrlOpener.h"

namespace platform {

// Records the links it is asked to open; applies the same acceptance rules as the desktop.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }
    const std::vector<std::string>& Refused() const { return refused_; }

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

} // namespace platform
