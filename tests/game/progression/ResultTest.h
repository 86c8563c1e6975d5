#pragma once
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/monetization/MonetizationTest.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"
#include "game/progression/LevelCompleteEventListner.h"
#include "game/progression/LevelFailEventListner.h"

namespace resulttest {

// A level of the flow fixture (levels 0 and 1 have scenes) with the result screens reached as the
// game reaches them: the level end or a death, then the flow's delay. Online, with the ad doubles.
class ResultTest : public montest::MonetizationTest {
protected:
    game::GameplayScript* run() const { return game::Toolbox::RunState(); }

    // Loads the level's scene (level 0's for a level without one) and makes it the current level.
    void Play(int level) {
        EnterLevel(level < 2 ? level : 0);
        prefs->currentLevel = level;
    }

    // The level end and the flow's delay; the screen has started.
    game::LevelCompleteEventListner* Complete(int diamonds = 0) {
        run()->curLevelDiamondsAchieved = diamonds;
        flow->LevelCompleteWithDelay();
        Seconds(2.05);
        return Find<game::LevelCompleteEventListner>();
    }
    // A death at this progress with these lives left, and the flow's delay; the screen has started.
    game::LevelFailEventListner* Fail(int progress, int lives = 4) {
        run()->currentProgress = progress;
        run()->livesAvailable = lives;
        run()->player->GetComponent<game::PlayerCollisionHandler>()->Die(false);
        Seconds(2.05);
        return Find<game::LevelFailEventListner>();
    }

    // The shown panel of the fail screen: "one chance", "revive", "failed", or "" for several or none.
    static std::string PanelOf(const game::LevelFailEventListner& fail) {
        const std::pair<const engine::Ref<engine::GameObject>*, const char*> panels[] = {
            {&fail.oneChancePanel, "one chance"}, {&fail.revivePanel, "revive"}, {&fail.levelFailPanel, "failed"}};
        std::string shown;
        int count = 0;
        for (const auto& [panel, name] : panels) {
            if (!*panel || !(*panel)->activeSelf()) continue;
            shown = name;
            ++count;
        }
        return count == 1 ? shown : "";
    }
    static bool Active(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "<none>"; }
    static float Fill(const engine::Ref<engine::UiImage>& i) { return i ? i->GetFillAmount() : -1.0f; }

    // Frames until the scene being loaded has replaced this one (at most 3 s).
    // The scene is parsed on a worker thread: on a busy machine that takes more frames than a
    // quiet one, so the wait is bounded by the wall clock, not by a frame count.
    void UntilLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (flow->async && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(2);
    }
    std::string ActiveScene() const { return world->sceneManager().activeSceneName(); }
    int StoredInt(const std::string& key) { return services->preferences->GetInt(key, -1); }
};

} // namespace resulttest
