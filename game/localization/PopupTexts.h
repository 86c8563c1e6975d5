#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The words of a popup whose own component keeps none (pause, level locked, not enough gold, are
// you sure): `texts[i]` shows the row `fields[i]` of the table `table` under "Texts/", in the
// profile's language, each time the popup is enabled.
class PopupTexts : public engine::Component {
public:
    std::string table;
    std::vector<std::string> fields;
    std::vector<engine::Ref<engine::Text>> texts;

    void OnEnable() override;

    static void Bind(engine::TypeBuilder<PopupTexts>& type);
};

} // namespace game
