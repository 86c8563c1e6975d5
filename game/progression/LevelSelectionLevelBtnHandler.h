#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class UiImage;
} // namespace engine

namespace game {

class LevelSelectionMenuEventListner;

// One level's button in the level selection: its lock (with the unlock-by-video button), its best
// crowns and its best progress. The state is read once, when the button starts; a level opened by
// a video whose time is up is locked again then, in the profile too.
class LevelSelectionLevelBtnHandler : public engine::Component {
public:
    engine::Ref<LevelSelectionMenuEventListner> levelsEventListner;
    int levelNum = 0;
    bool isLocked = false;
    float progressValue = 0;
    engine::Ref<engine::Text> progressValueTxt;
    // The bar that fills with the progress, inside progressBarParent; optional.
    engine::Ref<engine::UiImage> progressBar;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> buttonObj;
    engine::Ref<engine::GameObject> progressBarParent;
    // Their common parent is the crowns container.
    engine::Ref<engine::GameObject> crown1;
    engine::Ref<engine::GameObject> crown2;
    engine::Ref<engine::GameObject> crown3;

    void Start() override;

    void Press_LevelButton();
    // Offline the no-connection notice, without a video the no-video notice; otherwise the video
    // that unlocks this level (reward code 4).
    void Press_UnlockByVideoBtn();

    void DisableLock();
    void EnableLock();
    // Two crowns show the first and the third.
    void EnableThisLevelStars();
    void SetProgress();

    static void Bind(engine::TypeBuilder<LevelSelectionLevelBtnHandler>& type);

private:
    // The profile entry of this level in a list of the profile, or null outside it.
    template <class List>
    static auto* Entry(List& list, int level) {
        return level >= 0 && static_cast<size_t>(level) < list.size() ? &list[static_cast<size_t>(level)] : nullptr;
    }
};

} // namespace game
