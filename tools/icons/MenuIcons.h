#pragma once
#include <vector>

#include "tools/icons/IconRecipe.h"

namespace icons {

// Menu and settings entries: home, character, gear, sound, video, sharing, language, links.
class MenuIcons {
public:
    static void AddTo(std::vector<IconRecipe>& set);
};

} // namespace icons
