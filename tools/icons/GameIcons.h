#pragma once
#include <vector>

#include "tools/icons/IconRecipe.h"

namespace icons {

// Gameplay hints, world pictures and soft highlights: controls, environment, vehicle, glows.
class GameIcons {
public:
    static void AddTo(std::vector<IconRecipe>& set);
};

} // namespace icons
