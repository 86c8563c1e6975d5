#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/SongLibrary.h"
#include "game/localization/LocalizedScreen.h"

namespace engine {
class GameObject;
}

namespace game {

// The "My music" page: one card per song of the player's own in a scrolling strip, built from a
// hidden card template. A card shows the song's title and, by its state, the analysis progress,
// the best progress and crowns with a play button, or why the song gives no level. The cards are
// rewritten only when what the library reports (or the language) has changed.
class MyMusicMenu : public engine::Component, public LocalizedScreen {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> emptyText;
    engine::Ref<engine::GameObject> emptyNote;    // shown while there is no song; holds emptyText
    engine::Ref<engine::RectTransform> panel;     // the strip's content; cards are its children
    engine::Ref<engine::GameObject> cardTemplate; // hidden; copied once per song
    float cardSpacing = 360;
    float firstCardX = 20;

    void OnEnable() override { ApplyLanguage(); }
    void Update() override;
    void ApplyLanguage() override;

    // A ready song's play button: costs and earns like a level; with no cube the cubes offers.
    void Play(const std::string& file);

    static void Bind(engine::TypeBuilder<MyMusicMenu>& type);

private:
    // What a card shows; progress as a whole percent so that the cards change only when it does.
    struct Shown {
        std::string file, title, problem, id;
        SongLibrary::State state = SongLibrary::State::Waiting;
        int percent = 0, best = 0, crowns = 0;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> Current() const;
    void Rebuild(const std::vector<Shown>& songs);
    void Fill(engine::GameObject& card, const Shown& song);
    std::string Words(const std::string& field, int number = 0) const;

    std::vector<Shown> shown_;
    std::vector<engine::Ref<engine::GameObject>> cards_;
    bool dirty_ = true;
};

} // namespace game
