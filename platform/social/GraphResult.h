#pragma once
#include <string>

namespace platform {

// The answer of a graph request, as the network sends it.
struct GraphResult {
    std::string rawResult;
    bool cancelled = false;
    std::string error;
};

} // namespace platform
