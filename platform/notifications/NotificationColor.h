#pragma once

namespace platform {

// Tint of a notification's small icon, components 0..1.
struct NotificationColor {
    float r = 1, g = 1, b = 1, a = 1;
};

} // namespace platform
