#include "game/play/PlayFixture.h"

#include "engine/ui/Text.h"
#include "platform/prefs/MemoryPreferencesStore.h"

namespace {

using State = game::PlayerMovement::State;

class HUDEventListnerTest : public playtest::PlayTest {
protected:
    int Commits() const { return dynamic_cast<platform::MemoryPreferencesStore&>(*services->preferences).CommitCount(); }
};

TEST_F(HUDEventListnerTest, KeysTapLikeTheScreenAndNoInputIgnoresBoth) {
    struct Case {
        engine::Key key;
    };
    for (const Case c : {Case{engine::Key::A}, Case{engine::Key::KeypadEnter}}) {
        Level("play_run");
        hud()->noInput = true;
        Key(c.key);
        Tap();
        EXPECT_TRUE(hud()->firstTap);
        EXPECT_FALSE(game::PlayerMovement::startMovement);
        hud()->noInput = false;
        Key(c.key);
        EXPECT_TRUE(game::PlayerMovement::startMovement);
        Key(c.key);
        EXPECT_EQ(movement()->state, State::neg_Z);
    }
}

TEST_F(HUDEventListnerTest, EscapeAndAInOneFramePauseThenTap) {
    Level("play_run");
    world->input().QueueKeyDown(engine::Key::Escape);
    world->input().QueueKeyDown(engine::Key::A);
    Step();
    EXPECT_TRUE(Shown("PauseMenu"));
    EXPECT_TRUE(game::PlayerMovement::startMovement) << "the tap was handled after the pause";
    EXPECT_FALSE(hud()->gameObject().activeSelf());
}

TEST_F(HUDEventListnerTest, AfterThePauseTheNextTapTurnsTheRunningCubeAndTheMusicGoesOn) {
    Level("play_run");
    Tap();
    Step(20);
    Key(engine::Key::Escape);
    ASSERT_TRUE(Shown("PauseMenu"));
    const float paused = music()->time();
    const engine::Vector3 at = position();
    Step(30);
    EXPECT_EQ(position(), at);
    EXPECT_FALSE(music()->isPlaying());
    Key(engine::Key::Escape);  // the back key plays on
    Step();
    ASSERT_FALSE(Shown("PauseMenu"));
    EXPECT_TRUE(hud()->gameObject().activeSelf());
    EXPECT_TRUE(music()->isPlaying());
    Tap();
    EXPECT_EQ(movement()->state, State::neg_Z) << "a turn, not a restart";
    EXPECT_GT(music()->time(), paused);
    EXPECT_LT(music()->time(), paused + 0.2f);
}

TEST_F(HUDEventListnerTest, TheProfileIsSavedOnceWhenTheHudStarts) {
    const int before = Commits();
    engine::LogCapture logs;
    Level("play_run");
    EXPECT_EQ(Commits(), before + 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "SAVE!"), 1);
    Step(10);
    EXPECT_EQ(Commits(), before + 1);
}

TEST_F(HUDEventListnerTest, ScoreTextUsesTheShortestGeneralForm) {
    Level("play_run");
    const engine::Text* score = world->Find("HUD/Score")->GetComponent<engine::Text>();
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{{3, "3"}, {2.5f, "2.5"}, {0.1f, "0.1"}}) {
        hud()->Set_ScoreText(value);
        EXPECT_EQ(score->text, text);
    }
}

} // namespace
