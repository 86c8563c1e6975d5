#pragma once
#include <string>

namespace game {

// Opens a link of the game outside it (store, social page, policy pages) through the platform's
// link opener, which refuses anything that is not such a link.
class ExternalLink {
public:
    // False (logged) when there is no opener or the link is refused.
    static bool Open(const std::string& url);
};

} // namespace game
