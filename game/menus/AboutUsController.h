#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedScreen.h"

namespace game {

// The about-us page: a paragraph of six lines in the current language and a link to the maker's
// web site.
class AboutUsController : public engine::Component, public LocalizedScreen {
public:
    engine::Ref<engine::Text> test1;
    engine::Ref<engine::Text> test2;
    engine::Ref<engine::Text> test3;
    engine::Ref<engine::Text> test4;
    engine::Ref<engine::Text> test5;
    engine::Ref<engine::Text> test6;
    std::string WebsiteLink = "http://games.trellune.net";

    void OnEnable() override { ApplyLanguage(); }
    void ApplyLanguage() override;
    void OnPress_WebsiteUrl();

    static void Bind(engine::TypeBuilder<AboutUsController>& type);
};

} // namespace game
