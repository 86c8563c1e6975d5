/*
 * Gathers the four icon groups into one list, finds recipes in it by name and runs a recipe's draw
 * function on a Canvas to get pixels.
 */
#include "tools/icons/IconSet.h"

#include "tools/icons/GameIcons.h"
#include "tools/icons/MenuIcons.h"
#include "tools/icons/NavigationIcons.h"
#include "tools/icons/RewardIcons.h"

namespace icons {

const std::vector<IconRecipe>& IconSet::All() {
    // Built on the first call and never changed, so pointers from Find stay valid while the
    // program runs.
    static const std::vector<IconRecipe> set = [] {
        std::vector<IconRecipe> all;
        RewardIcons::AddTo(all);
        NavigationIcons::AddTo(all);
        MenuIcons::AddTo(all);
        GameIcons::AddTo(all);
        return all;
    }();
    return set;
}

const IconRecipe* IconSet::Find(std::string_view name) {
    for (const IconRecipe& recipe : All()) {
        if (recipe.name == name) return &recipe;
    }
    return nullptr;
}

RgbaImage IconSet::Render(const IconRecipe& recipe) {
    Canvas canvas(recipe.width, recipe.height);
    recipe.draw(canvas);
    return canvas.ToImage();
}

} // namespace icons
