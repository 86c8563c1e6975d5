#pragma once
#include <optional>
#include <string>

namespace game {

// Whether an app is installed, by walking the device's installed packages through the platform's
// Java bridge: the current activity's package manager, its package list, each entry's name.
class InstalledPackages {
public:
    // True at the first entry named `package` (compared as it is written); false when none is;
    // nothing when the bridge fails at any step (the caller logs it in its own words).
    static std::optional<bool> Has(const std::string& package);
};

} // namespace game
