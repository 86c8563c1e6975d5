#pragma once
#include <optional>
#include <string>

namespace platform {

// Which links the game may hand to the desktop, and what they become there.
class UrlPolicy {
public:
    // The link as the desktop should open it, or empty when it is refused: only http, https,
    // market, fb and itms-apps links without control characters or spaces pass. market and fb
    // links become their https web pages (there is no store or social app on a desktop).
    static std::optional<std::string> ForDesktop(const std::string& url);
    // The scheme in lower case ("" when the text has none).
    static std::string Scheme(const std::string& url);
};

} // namespace platform
