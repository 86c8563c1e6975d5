/*
 * Enters the language component in the type registry under a fixed name, with its language index
 * and the method that changes the index.
 */
#include "engine/core/TypeBuilder.h"
#include "engine/scene/FieldCodec.h"
#include "game/GameTypes.h"
#include "game/localization/LanguageHandler.h"

namespace game {

void RegisterLocalizationTypes(engine::TypeRegistry& types) {
    types.Register<LanguageHandler>("LanguageHandler")
        .Field("currentLanguage", &LanguageHandler::currentLanguage)
        .Method("UpdateCurrentLanguage", &LanguageHandler::UpdateCurrentLanguage);
}

} // namespace game
