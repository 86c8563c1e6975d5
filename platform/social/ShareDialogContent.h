#pragma once
#include <string>

namespace platform {

// What the share dialog shows.
struct ShareDialogContent {
    std::string contentUrl;
    std::string title;
    std::string description;
};

} // namespace platform
