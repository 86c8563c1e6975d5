#pragma once
#include <vector>

#include "tools/icons/IconSpec.h"

namespace icons {

// Playback and navigation marks: play, pause, arrows, cross, tick, plus, restart.
class NavigationIcons {
public:
    static void AddTo(std::vector<IconSpec>& set);
};

} // namespace icons
