#pragma once

namespace platform {
struct PlatformServices;
}

namespace game {

// The platform services (preferences store, clock, downloads, SDKs...) the game components
// call. The app wires the real ones, tests wire doubles; set before the first scene loads.
class GameServices {
public:
    static platform::PlatformServices* Get() { return services_; }
    static void Set(platform::PlatformServices* services) { services_ = services; }

private:
    static inline platform::PlatformServices* services_ = nullptr;
};

} // namespace game
