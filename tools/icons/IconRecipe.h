#pragma once
#include <functional>
#include <string>

#include "tools/icons/Canvas.h"

namespace icons {

// One icon of the set: its asset name (the file is <name>.png), pixel size and drawing.
struct IconRecipe {
    std::string name;
    int width = 128;
    int height = 128;
    std::function<void(Canvas&)> draw;
};

} // namespace icons
