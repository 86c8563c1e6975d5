/*
 * Searches the installed packages through the bridge: the activity gives the package manager,
 * which gives the list, whose entries are compared by packageName. Each step needs the object from
 * the one before. False means the whole list was read without a match.
 */
#pragma once
#include <optional>
#include <string>

#include "platform/javabridge/JavaBridge.h"

namespace platformtest {

// The installed-app test as the game walks it: empty when a step of the walk fails.
inline std::optional<bool> HasPackage(platform::JavaBridge& bridge, const std::string& wanted) {
    using platform::JavaBridge;
    auto activity = bridge.GetStaticObjectField(JavaBridge::kPlayerClass, "currentActivity");
    if (!activity) return std::nullopt;
    auto manager = bridge.CallObjectMethod(*activity, "getPackageManager");
    if (!manager) return std::nullopt;
    auto list = bridge.CallObjectMethod(*manager, "getInstalledPackages", {0});
    if (!list) return std::nullopt;
    auto size = bridge.CallIntMethod(*list, "size");
    // Tests presence, not value: a size of 0 passes, skips the loop and gives false.
    if (!size) return std::nullopt;
    for (int i = 0; i < *size; ++i) {
        auto entry = bridge.CallObjectMethod(*list, "get", {i});
        if (!entry) return std::nullopt;
        auto name = bridge.GetStringField(*entry, "packageName");
        if (!name) return std::nullopt;
        // Returns at the first match, so later entries are not read and cannot fail the walk.
        if (*name == wanted) return true;
    }
    return false;
}

} // namespace platformtest
