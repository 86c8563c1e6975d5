#pragma once
#include <vector>

#include "tools/icons/IconRecipe.h"

namespace icons {

// Rewards and progress: crowns, stars, coins, cubes, gems, locks, trophy, gift, heart, clock.
class RewardIcons {
public:
    static void AddTo(std::vector<IconRecipe>& set);
};

} // namespace icons
