#pragma once
#include <string>

namespace platform {

// Opens a link outside the game (browser, store, social app).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false (and logs) when the link is refused or cannot be opened.
    virtual bool Open(const std::string& url) = 0;
};

} // namespace platform
