#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedScreen.h"
#include "game/monetization/VideoUnlock.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelSelectionLevelBtnHandler;

// The level selection, the main menu's Home page: a strip of level buttons (ScrollRectSnap), the
// level names and the gold total. An unlocked level is chosen with a cube to spend; a locked one
// can be opened for ten minutes by a rewarded video, paid back through UnlockCurrentLevel.
class LevelSelectionMenuEventListner : public engine::Component, public LocalizedScreen, public VideoUnlock {
public:
    // How long a level opened by a video stays open.
    static constexpr double kVideoUnlockSeconds = 10 * 60;

    engine::Ref<engine::GameObject> soundOnSprite;
    engine::Ref<engine::Text> coinsText;
    std::vector<engine::Ref<engine::Text>> titles;
    engine::Ref<LevelSelectionLevelBtnHandler> curbtnHandler;

    void OnEnable() override { ApplyLanguage(); }
    void ApplyLanguage() override;
    // Shows the gold total.
    void Start() override;
    // The back key steps back through the page list. Read before the frame's updates: on the Home
    // page the main menu opens its quit dialog on the same press, which hides this page.
    void InputUpdate() override;

    // A locked level does nothing; without cubes the cubes offers open; otherwise the level
    // becomes the current one and the page list steps forward.
    void Press_LevelButton(int levelNum, bool isLocked);
    void Press_ForwardButton();
    void Press_BackButton();
    void UnlockWithVideoBtn(LevelSelectionLevelBtnHandler* handler);
    // The unlock video was watched: the recorded button's level opens for ten minutes, saved.
    void UnlockCurrentLevel() override;

    static void Bind(engine::TypeBuilder<LevelSelectionMenuEventListner>& type);
};

} // namespace game
