/*
 * Passes a press on a song card to the page above it, which decides whether the song can be
 * played.
 */
#include "game/progression/MyMusicCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/progression/MyMusicMenu.h"

namespace game {

void MyMusicCard::Press_Play() {
    // A card the page has not filled yet has no file and ignores the press.
    if (file.empty()) return;
    if (auto* page = gameObject().GetComponentInParent<MyMusicMenu>())
        page->Play(file);
    else
        engine::Log::Error("My music card has no page to play " + file);
}

void MyMusicCard::Bind(engine::TypeBuilder<MyMusicCard>& type) {
    type.Field("file", &MyMusicCard::file).Method("Press_Play", &MyMusicCard::Press_Play);
}

} // namespace game
