#include "game/flow/popups/VideoNotAvailable.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace game {

namespace {

// The nearest active parent screen of that type (looked up by its scene name), or null.
engine::Component* ParentScreen(const engine::GameObject& panel, std::string_view type) {
    for (const engine::Transform* t = &panel.transform(); t; t = t->parent()) {
        const engine::GameObject& g = t->gameObject();
        if (!g.activeInHierarchy()) continue;
        if (engine::Component* c = g.GetComponent(type)) return c;
    }
    return nullptr;
}

} // namespace

void VideoNotAvailable::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) OnPress_Back();
}

void VideoNotAvailable::OnPress_Back() {
    if (engine::Component* menu = ParentScreen(gameObject(), "MainMenuEventListner")) {
        menu->CallMethod("EnableLastMenu");
    } else if (engine::Component* fail = ParentScreen(gameObject(), "LevelFailEventListner")) {
        fail->CallMethod("OnPress_Back");
    }
}

void VideoNotAvailable::Bind(engine::TypeBuilder<VideoNotAvailable>& type) {
    type.Field("message", &VideoNotAvailable::message)
        .Method("OnPress_Back", &VideoNotAvailable::OnPress_Back);
}

} // namespace game
