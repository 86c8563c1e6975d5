#include "game/flow/popups/VideoNotAvailable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/TotalsScreen.h"

namespace game {

void VideoNotAvailable::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) OnPress_Back();
}

void VideoNotAvailable::OnPress_Back() {
    // The main menu goes back to its last page; the level-fail screen to its offers. Inside any
    // other screen the template binds Back itself.
    using Kind = TotalsScreen::Kind;
    if (TotalsScreen* menu = TotalsScreen::InParents(gameObject(), Kind::MainMenu))
        menu->BackFromNoVideo();
    else if (TotalsScreen* fail = TotalsScreen::InParents(gameObject(), Kind::LevelFail))
        fail->BackFromNoVideo();
}

void VideoNotAvailable::Bind(engine::TypeBuilder<VideoNotAvailable>& type) {
    type.Field("message", &VideoNotAvailable::message).Method("OnPress_Back", &VideoNotAvailable::OnPress_Back);
}

} // namespace game
