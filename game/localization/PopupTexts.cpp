/*
 * Has the language handler fill a popup's texts from the popup's own table.
 */
#include "game/localization/PopupTexts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/foundation/Toolbox.h"
#include "game/localization/LanguageHandler.h"

namespace game {

void PopupTexts::ApplyLanguage() {
    // A mismatch, such as three fields for two texts, is only logged; the texts are still written
    // below.
    if (fields.size() != texts.size())
        engine::Log::Warning("PopupTexts on " + gameObject().name() + ": " + std::to_string(fields.size()) +
                             " fields for " + std::to_string(texts.size()) + " texts; the extra ones keep their words");
    // Without a language handler the texts stay as they are.
    if (LanguageHandler* handler = Toolbox::Texts()) handler->Set_Popup_TxtLanguage(this);
}

void PopupTexts::Bind(engine::TypeBuilder<PopupTexts>& type) {
    type.Field("table", &PopupTexts::table).Field("fields", &PopupTexts::fields).Field("texts", &PopupTexts::texts);
}

} // namespace game
