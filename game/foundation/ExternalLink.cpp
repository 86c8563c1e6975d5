/*
 * Passes a link to the platform's opener and returns the opener's own answer, or warns and returns
 * false when there is no opener to ask.
 */
#include "game/foundation/ExternalLink.h"

#include "engine/core/Log.h"
#include "game/foundation/GameServices.h"
#include "platform/PlatformServices.h"

namespace game {

bool ExternalLink::Open(const std::string& url) {
    platform::PlatformServices* services = GameServices::Get();
    if (!services || !services->urlOpener) {
        engine::Log::Warning("No link opener; not opening " + url);
        return false;
    }
    return services->urlOpener->Open(url);
}

} // namespace game
