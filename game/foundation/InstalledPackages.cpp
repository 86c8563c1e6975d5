/*
 * Answers whether a package is installed through a chain of Java bridge calls, each made only if
 * the one before it gave a result. A failed step ends the search with no value, which keeps
 * "unknown" apart from "not installed".
 */
#include "game/foundation/InstalledPackages.h"

#include "game/foundation/GameServices.h"
#include "platform/PlatformServices.h"

namespace game {

std::optional<bool> InstalledPackages::Has(const std::string& package) {
    platform::PlatformServices* services = GameServices::Get();
    platform::JavaBridge* bridge = services ? services->javaBridge.get() : nullptr;
    if (!bridge) return std::nullopt;
    const auto activity = bridge->GetStaticObjectField(platform::JavaBridge::kPlayerClass, "currentActivity");
    const auto manager = activity ? bridge->CallObjectMethod(*activity, "getPackageManager") : std::nullopt;
    // The 0 is the Android flags argument and asks for no extra details about each package.
    const auto list = manager ? bridge->CallObjectMethod(*manager, "getInstalledPackages", {0}) : std::nullopt;
    const auto size = list ? bridge->CallIntMethod(*list, "size") : std::nullopt;
    if (!size) return std::nullopt;
    for (int i = 0; i < *size; ++i) {
        const auto entry = bridge->CallObjectMethod(*list, "get", {i});
        const auto name = entry ? bridge->GetStringField(*entry, "packageName") : std::nullopt;
        // An unreadable entry might be the package sought, so answering false after skipping it
        // could be wrong.
        if (!name) return std::nullopt;
        if (*name == package) return true;
    }
    return false;
}

} // namespace game
