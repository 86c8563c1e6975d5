/*
 * Checks that a level takes on its second set of colours only when the second environment is both
 * chosen and owned, and that a track rebuilt by a revive takes them on as well. Enter sets the
 * choice and the ownership, loads the level and finds its run. The colour helpers then read the
 * track through that run's current environment, so they follow it when a revive replaces it.
 */
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "game/flow/FlowTest.h"
#include "game/play/run/EnvironmentLook.h"
#include "game/play/run/GameplayScript.h"

namespace {

using engine::Color;

const Color kTileFirst{0.9f, 0.8f, 0.7f, 1}, kTileSecond{0.2f, 0.3f, 0.8f, 1};
const Color kGlowFirst{0.5f, 0.4f, 0.3f, 1}, kGlowSecond{1, 0.2f, 0.2f, 1};
// Expected under both looks, to show that a mesh can keep its colour through the change.
const Color kKept{0.25f, 0.25f, 0.25f, 1};

// A level built with its second look, as the level generator writes it, reached from the
// registry scene with an environment chosen and owned or not.
class EnvironmentLookTest : public flowtest::FlowTest {
protected:
    // Both values are written on each call, since the static choice would otherwise carry over
    // from the case before. They are set ahead of the load, and the run pointer is fetched again
    // after it.
    void Enter(int chosen, bool owned) {
        game::EnvironmentLook::chosenEnvironment = chosen;
        prefs->environmentsUnlocked[1] = owned ? 1 : 0;
        prefs->currentLevel = 0;
        ASSERT_TRUE(Load("flow_second_look"));
        Frames(2);
        run = Find<game::GameplayScript>();
        ASSERT_NE(run, nullptr);
    }
    // A mesh of the track by its object's name.
    engine::MeshRenderer* Track(const std::string& name) const {
        if (!run->curEnvironment) return nullptr;
        // Inactive children are searched too, and the first match wins.
        for (auto* mesh : run->curEnvironment->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (mesh->gameObject().name() == name) return mesh;
        return nullptr;
    }
    // A missing tile gives a default colour instead of a null dereference.
    Color TileColour() const { return Track("Tile") ? Track("Tile")->color : Color{}; }
    Color Fog() const { return Find<engine::RenderSettings>()->fogColor; }

    game::GameplayScript* run = nullptr;
};

TEST_F(EnvironmentLookTest, TheSecondEnvironmentShowsTheLevelInItsSecondLookOnlyWhenChosenAndOwned) {
    struct Case {
        int chosen;
        bool owned;
        bool second;
    };
    // All four pairs of choice and ownership: owned but not chosen, or chosen but not owned, keeps
    // the first look.
    const Case cases[] = {{0, false, false}, {0, true, false}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chosen " + std::to_string(c.chosen) + (c.owned ? ", owned" : ", not owned"));
        Enter(c.chosen, c.owned);
        ASSERT_NE(Track("Tile"), nullptr);
        EXPECT_EQ(TileColour(), c.second ? kTileSecond : kTileFirst);
        EXPECT_EQ(Track("Glow")->emission, c.second ? kGlowSecond : kGlowFirst);
        EXPECT_EQ(Track("Kept")->color, kKept);
        EXPECT_EQ(Fog(), c.second ? (Color{0.1f, 0.1f, 0.3f, 1}) : (Color{0.8f, 0.8f, 0.8f, 1}));
        EXPECT_EQ(Find<engine::RenderSettings>()->skyHorizon,
                  c.second ? (Color{0.2f, 0.4f, 0.6f, 1}) : (Color{0.7f, 0.7f, 0.9f, 1}));
        EXPECT_EQ(Find<engine::Light>()->color, c.second ? (Color{0.8f, 0.9f, 1, 1}) : (Color{1, 1, 0.9f, 1}));
        if (c.second) {
            EXPECT_EQ(Find<engine::Camera>()->backgroundColor, (Color{0.2f, 0.4f, 0.6f, 1}));
        }
        // The cube wears its character whatever the environment.
        EXPECT_EQ(run->player->GetComponent<engine::MeshRenderer>()->color, kTileFirst);
    }
}

TEST_F(EnvironmentLookTest, TheTrackMadeAfreshAtARevivePutsOnTheSecondLookToo) {
    Enter(1, true);
    TapPlayArea();
    Seconds(1);
    // Kept only to compare addresses after the revive, never dereferenced.
    engine::GameObject* before = run->curEnvironment.Get();
    run->RevivePlayer();
    Frames(1);
    ASSERT_NE(run->curEnvironment.Get(), before);
    EXPECT_EQ(TileColour(), kTileSecond);
    EXPECT_EQ(Track("Glow")->emission, kGlowSecond);
    EXPECT_EQ(Track("Kept")->color, kKept);
}

} // namespace
