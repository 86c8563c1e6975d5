/*
 * Passes the intro screen's text references to the shared LanguageHandler on Start, or whenever
 * the language is applied again.
 */
#include "game/localization/IntroLanguageHandler.h"

#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/localization/LanguageHandler.h"

namespace game {

void IntroLanguageHandler::Start() { Set_TxtLanguage(); }

void IntroLanguageHandler::Set_TxtLanguage() {
    // Without a language handler the call does nothing and the scene's texts remain.
    if (LanguageHandler* texts = Toolbox::Texts()) texts->Set_Intro_TxtLanguage(this);
}

void IntroLanguageHandler::Bind(engine::TypeBuilder<IntroLanguageHandler>& type) {
    type.Field("t1", &IntroLanguageHandler::t1)
        .Field("t2", &IntroLanguageHandler::t2)
        .Method("Set_TxtLanguage", &IntroLanguageHandler::Set_TxtLanguage);
}

} // namespace game
