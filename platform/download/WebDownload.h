#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/download/WebRequest.h"

namespace platform {

// Fetches a URL to text in the background. The returned request can be polled; when a
// completion callback is given it runs on the main thread (through the backend's queue) once
// the request is done.
class WebDownload {
public:
    using Completion = std::function<void(const WebRequest&)>;
    virtual ~WebDownload() = default;
    virtual std::shared_ptr<WebRequest> Get(const std::string& url, Completion onDone = {}) = 0;
};

} // namespace platform
