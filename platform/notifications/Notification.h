#pragma once
#include <cstdint>
#include <string>

#include "platform/notifications/NotificationColor.h"

namespace platform {

// One local notification as the game schedules it.
struct Notification {
    int id = 0;
    std::int64_t delaySeconds = 0;
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    // Names of the service's own symbols ("heart") or of application resources ("app_icon").
    std::string smallIcon;
    NotificationColor smallIconColor;
    std::string largeIcon;
};

} // namespace platform
