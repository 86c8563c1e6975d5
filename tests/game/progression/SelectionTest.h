#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/menus/MenuHandler.h"
#include "game/monetization/MonetizationTest.h"
#include "platform/ads/ShowResult.h"

namespace selecttest {

// The shipped menu scene over the registry scene, online, with the ad doubles, the consent already
// given and a music track for each of the nine levels.
class SelectionTest : public montest::MonetizationTest {
protected:
    static constexpr const char* kLevels = "Menu/MainMenu/Content/LevelSelection/Strip/Panel/Row/Level";

    void PrefillProfile() override { services->preferences->SetInt("GDPRConsent", 1); }
    void SetUp() override {
        MonetizationTest::SetUp();
        // The registry scene has two tracks; each level gets a copy of one, told apart by identity.
        std::vector<engine::AudioClipPtr> tracks;
        for (int i = 0; i < 9; ++i) tracks.push_back(std::make_shared<engine::AudioClip>(*sound->GameBG[i % 2]));
        sound->GameBG = tracks;
    }

    // The menu scene as the game reaches it, after `frames` frames.
    void OpenMenu(int frames = 1) {
        ASSERT_TRUE(Load("Menu"));
        Frames(frames);
        menu = Find<game::MainMenuEventListner>();
        pages = Find<game::MenuHandler>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(pages, nullptr);
    }
    // Level button i (0-based) of the strip, and its parts ("Lock", "Crowns/Crown1", "Progress/Value").
    std::string LevelPath(int i) const { return kLevels + std::to_string(i + 1); }
    engine::GameObject* LevelPart(int i, const std::string& part) const {
        return world->Find(LevelPath(i) + (part.empty() ? "" : "/" + part));
    }
    bool LevelShows(int i, const std::string& part) const {
        engine::GameObject* o = LevelPart(i, part);
        return o && o->activeInHierarchy();
    }
    bool PageShown(const std::string& page) const {
        engine::GameObject* o = world->Find("Menu/MainMenu/Content/" + page);
        return o && o->activeSelf();
    }
    // The level whose track the music source has, or -1.
    int MusicLevel() {
        for (size_t i = 0; i < sound->GameBG.size(); ++i)
            if (music().clip == sound->GameBG[i]) return static_cast<int>(i);
        return -1;
    }
    // Completes the rewarded video that is showing, on whichever network shows it.
    void WatchVideo() {
        if (!vidora().Finish(platform::ShowResult::Finished)) adMob().Rewarded().CompleteVideo();
        Frames(1);
    }

    game::MainMenuEventListner* menu = nullptr;
    game::MenuHandler* pages = nullptr;
};

} // namespace selecttest
