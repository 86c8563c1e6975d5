#include "game/progression/ResultTest.h"
#include "game/progression/TryAgainEventListner.h"

namespace {

class TryAgainEventListnerTest : public resulttest::ResultTest {};

// A death on a practice track (not one of the levels) opens the try-again screen: trying again,
// by its button or the back key, reloads that track; Home goes to the menu.
TEST_F(TryAgainEventListnerTest, TryAgainReloadsThePracticeTrackAndHomeGoesToTheMenu) {
    enum class Press { Again, BackKey, Home };
    for (const Press press : {Press::Again, Press::BackKey, Press::Home}) {
        SCOPED_TRACE(static_cast<int>(press));
        Restart();
        EnterLevel(1);
        ASSERT_FALSE(game::GameManager::islevelScene);
        run()->player->GetComponent<game::PlayerCollisionHandler>()->Die(false);
        Seconds(2.05);
        ASSERT_NE(Find<game::TryAgainEventListner>(), nullptr);
        EXPECT_EQ(Find<game::LevelFailEventListner>(), nullptr);
        EXPECT_FALSE(box->hudListner->gameObject().activeSelf());
        const engine::Ref<engine::GameObject> oldRun = &run()->gameObject();
        switch (press) {
        case Press::Again: Tap("TryAgain/Card/Again"); break;
        case Press::BackKey: BackKey(); break;
        case Press::Home: Tap("TryAgain/Card/Home"); break;
        }
        UntilLoaded();
        EXPECT_EQ(ActiveScene(), press == Press::Home ? "flow_menu" : "flow_practice");
        EXPECT_EQ(Find<game::TryAgainEventListner>(), nullptr);
        EXPECT_FALSE(oldRun) << "the old run is gone";
    }
}

} // namespace
