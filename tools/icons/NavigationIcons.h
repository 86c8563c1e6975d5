#pragma once
#include <vector>

#include "tools/icons/IconRecipe.h"

namespace icons {

// Playback and navigation marks: play, pause, arrows, cross, tick, plus, restart.
class NavigationIcons {
public:
    static void AddTo(std::vector<IconRecipe>& set);
};

} // namespace icons
