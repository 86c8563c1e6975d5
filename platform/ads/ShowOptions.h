#pragma once
#include <functional>

#include "platform/ads/ShowResult.h"

namespace platform {

// How a Vidora placement is shown.
struct ShowOptions {
    // Runs on the main thread when the video ends.
    std::function<void(ShowResult)> resultCallback;
};

} // namespace platform
