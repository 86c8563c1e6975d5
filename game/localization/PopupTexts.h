#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localization/LocalizedScreen.h"

namespace engine {
class Text;
}

namespace game {

// The words of a popup or notice whose own component keeps none (pause, level locked, not enough
// gold, are you sure, no video, no connection, the offer and consent titles): `texts[i]` shows the
// row `fields[i]` of the table `table` under "Texts/", in the profile's language, each time the
// popup is enabled and when the player picks another language.
class PopupTexts : public engine::Component, public LocalizedScreen {
public:
    std::string table;
    std::vector<std::string> fields;
    std::vector<engine::Ref<engine::Text>> texts;

    void OnEnable() override { ApplyLanguage(); }
    void ApplyLanguage() override;

    static void Bind(engine::TypeBuilder<PopupTexts>& type);
};

} // namespace game
