/*
 * Fills the about-us page's lines through the language handler and opens its web link through the
 * application.
 */
#include "game/menus/AboutUsController.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/localization/LanguageHandler.h"

namespace game {

void AboutUsController::ApplyLanguage() {
    // Without a language handler the six lines keep the words they have.
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_aboutusMenu_TxtLanguage(this);
}

// The link is a registered field too, so the address opened is the one the component holds at the
// press, not necessarily the default.
void AboutUsController::OnPress_WebsiteUrl() { engine().application().OpenURL(WebsiteLink); }

void AboutUsController::Bind(engine::TypeBuilder<AboutUsController>& type) {
    type.Field("test1", &AboutUsController::test1)
        .Field("test2", &AboutUsController::test2)
        .Field("test3", &AboutUsController::test3)
        .Field("test4", &AboutUsController::test4)
        .Field("test5", &AboutUsController::test5)
        .Field("test6", &AboutUsController::test6)
        .Field("WebsiteLink", &AboutUsController::WebsiteLink)
        .Method("OnPress_WebsiteUrl", &AboutUsController::OnPress_WebsiteUrl);
}

} // namespace game
