#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/javabridge/JavaObject.h"

namespace platform {

using JavaArgument = std::variant<int, std::string>;

// Calls into the Android runtime by class, method and field names, the way the game walks the
// installed packages: the activity (static field "currentActivity" of the player class), then
// "getPackageManager", "getInstalledPackages"(0), "size", "get"(i) and the field "packageName".
// Every operation returns empty when the call fails (the failure is logged).
class JavaBridge {
public:
    static constexpr const char* kPlayerClass = "com.trellune.player.TrellunePlayer";

    virtual ~JavaBridge() = default;
    virtual std::optional<JavaObject> GetStaticObjectField(std::string_view className, std::string_view field) = 0;
    virtual std::optional<JavaObject> CallObjectMethod(JavaObject target, std::string_view method,
                                                       const std::vector<JavaArgument>& args = {}) = 0;
    virtual std::optional<int> CallIntMethod(JavaObject target, std::string_view method,
                                             const std::vector<JavaArgument>& args = {}) = 0;
    virtual std::optional<std::string> GetStringField(JavaObject target, std::string_view field) = 0;
};

} // namespace platform
