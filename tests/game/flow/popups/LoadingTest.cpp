#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/FlowTest.h"
#include "game/flow/popups/Loading.h"

namespace {

class LoadingTest : public flowtest::FlowTest {};

// Writes down, after each frame's updates and before its picture, what the bar shows.
class BarWatcher : public engine::Component {
public:
    engine::Ref<engine::UiImage> bar;
    std::vector<float>* shown = nullptr;
    void LateUpdate() override {
        if (bar && shown) shown->push_back(bar->fillAmount);
    }
};

// The popup goes with the old scene; kept here past the load to watch its bar reach 1.
TEST_F(LoadingTest, BarFollowsTheLoadToOne) {
    ASSERT_TRUE(Load("flow_menu"));
    // Music is started first, so that the silence checked below must come from the start of the
    // load.
    sound->Play_MenuBGSound(0);
    flow->Load_GameScene();
    engine::GameObject* popup = Root("Loading");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(music().isPlaying());
    ASSERT_NE(flow->async, nullptr);
    world->DontDestroyOnLoad(popup);
    auto* loading = popup->GetComponent<game::Loading>();
    ASSERT_TRUE(loading->loadingBar);
    EXPECT_EQ(loading->loadingText->text, "Loading...");

    float last = 0;
    int frames = 0;
    while (world->sceneManager().activeSceneName() != "flow_level" && frames++ < 600) {
        Frames(1);
        // Progress may stand still between frames but must not fall back.
        EXPECT_GE(loading->loadingBar->fillAmount, last);
        last = loading->loadingBar->fillAmount;
    }
    ASSERT_EQ(world->sceneManager().activeSceneName(), "flow_level");
    // The load completed between frames: the next frame shows it full, then lets it go.
    ASSERT_NE(flow->async, nullptr);
    EXPECT_FLOAT_EQ(flow->async->progress(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount, 1.0f);
    EXPECT_EQ(flow->async, nullptr);
}

// The level is built at the end of the frame after the one that asked for it; the picture drawn
// just before (the one on screen while the level builds) shows the bar full, and the bar never
// goes back.
TEST_F(LoadingTest, TheLastPictureOfTheLoadingScreenShowsTheBarFull) {
    for (const bool toLevel : {true, false}) {
        SCOPED_TRACE(toLevel ? "to a level" : "to the menu");
        Restart();
        if (toLevel) {
            ASSERT_TRUE(Load("flow_menu"));
            flow->Load_GameScene();
        } else {
            EnterLevel(0);
            flow->Load_MenuScene();
        }
        engine::GameObject* popup = Root("Loading");
        ASSERT_NE(popup, nullptr);
        std::vector<float> shown;
        auto* watcher = popup->AddComponent<BarWatcher>();
        watcher->bar = popup->GetComponent<game::Loading>()->loadingBar;
        watcher->shown = &shown;
        const std::string target = toLevel ? "flow_level" : "flow_menu";
        for (int i = 0; i < 600 && world->sceneManager().activeSceneName() != target; ++i) Frames(1);
        ASSERT_EQ(world->sceneManager().activeSceneName(), target);
        EXPECT_EQ(Root("Loading"), nullptr);
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        EXPECT_FLOAT_EQ(shown.back(), 1.0f) << shown.size() << " pictures of the loading screen";
    }
}

TEST_F(LoadingTest, OldSceneTakesThePopupAlong) {
    EnterLevel(0);
    flow->Load_MenuScene();
    ASSERT_EQ(CountRoots("Loading"), 1);
    // The popup is not kept alive here, so the scene switch itself has to remove it.
    for (int i = 0; i < 600 && world->sceneManager().activeSceneName() != "flow_menu"; ++i) Frames(1);
    EXPECT_EQ(world->sceneManager().activeSceneName(), "flow_menu");
    EXPECT_EQ(CountRoots("Loading"), 0);
}

TEST_F(LoadingTest, CaptionFollowsTheLanguage) {
    struct Case {
        int language;
        std::string caption;
    };
    const std::string arabic = "...جار التحميل";
    // Languages 0 to 4 have a caption; 7 and -1 lie outside that range and must leave the text
    // empty. The Arabic one is expected in shaped form, as the text component receives it.
    for (const Case& c :
         {Case{0, "Loading..."}, Case{1, "Chargement..."}, Case{2, "Bezig met laden..."}, Case{3, "Cargando..."},
          Case{4, services->arabicShaper->Shape(arabic)}, Case{7, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.language);
        Restart();
        // Set before the popup opens, because the caption is checked straight away without running
        // a frame.
        prefs->language = c.language;
        flow->Instantiate_Loading();
        auto* loading = Root("Loading")->GetComponent<game::Loading>();
        EXPECT_EQ(loading->loadingText->text, c.caption);
    }
}

} // namespace
