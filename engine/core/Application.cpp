/*
 * Passes URL opening and reachability checks to callbacks set from outside; without them it logs a
 * warning or answers NotReachable.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {

void Application::OpenURL(const std::string& url) {
    lastUrl_ = url;
    if (opener_)
        opener_(url);
    else
        Log::Warning("No URL opener is set; not opening " + url);
}

NetworkReachability Application::internetReachability() const {
    return reachability_ ? reachability_() : NetworkReachability::NotReachable;
}

} // namespace engine
