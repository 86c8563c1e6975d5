#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedScreen.h"

namespace game {

// The intro screen's two-line hint, written in the stored language before its first frame; any
// other language index leaves the texts placed in the scene.
class IntroLanguageHandler : public engine::Component, public LocalizedScreen {
public:
    engine::Ref<engine::Text> t1;
    engine::Ref<engine::Text> t2;

    void Start() override;
    void Set_TxtLanguage();
    void ApplyLanguage() override { Set_TxtLanguage(); }

    static void Bind(engine::TypeBuilder<IntroLanguageHandler>& type);
};

} // namespace game
