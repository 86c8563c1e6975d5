#include "tools/icons/IconSet.h"

#include "tools/icons/GameIcons.h"
#include "tools/icons/MenuIcons.h"
#include "tools/icons/NavigationIcons.h"
#include "tools/icons/RewardIcons.h"

namespace icons {

const std::vector<IconSpec>& IconSet::All() {
    static const std::vector<IconSpec> set = [] {
        std::vector<IconSpec> all;
        RewardIcons::AddTo(all);
        NavigationIcons::AddTo(all);
        MenuIcons::AddTo(all);
        GameIcons::AddTo(all);
        return all;
    }();
    return set;
}

const IconSpec* IconSet::Find(std::string_view name) {
    for (const IconSpec& spec : All()) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

RgbaImage IconSet::Render(const IconSpec& spec) {
    Canvas canvas(spec.width, spec.height);
    spec.draw(canvas);
    return canvas.ToImage();
}

} // namespace icons
