#pragma once
#include <string>

namespace platform {

// How a share ended.
struct ShareResult {
    bool cancelled = false;
    std::string error;  // empty when none
    std::string postId; // may be empty
};

} // namespace platform
