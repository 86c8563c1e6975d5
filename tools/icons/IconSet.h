#pragma once
#include <string_view>
#include <vector>

#include "tools/icons/IconRecipe.h"
#include "tools/icons/RgbaImage.h"

namespace icons {

// Every icon the game's menus and result screens use, in a fixed order.
class IconSet {
public:
    static const std::vector<IconRecipe>& All();
    // Null when no icon has that name.
    static const IconRecipe* Find(std::string_view name);
    // Draws one icon on a fresh transparent canvas.
    static RgbaImage Render(const IconRecipe& recipe);
};

} // namespace icons
