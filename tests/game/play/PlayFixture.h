/*
 * Base for tests that play a level: it writes short sound clips, loads the registry scene, and
 * then lets a test load levels, queue input and step time in fixed frames. A test calls Level
 * first, then Tap or Key, and moves on with Step or StepUntil while reading the game through the
 * accessors. Nothing advances between these calls, so a test decides exactly which frame sees an
 * input.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/audio/NullAudio.h"
#include "engine/audio/TestClips.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/sound/AudioSource.h"
#include "game/GameFixture.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/camera/camera.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/sound/SoundManager.h"

namespace playtest {

// The registry scene first (profile, sound, flow on one persistent object), then a level scene
// played by one physics step per frame.
class PlayTest : public gametest::GameTest {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        GameTest::SetUp();
        // The clips are written and their folder added as an asset root before the registry scene
        // loads, so that they can be found from then on.
        testclips::WriteWav("track.wav", 120.0, 1000);
        for (const char* clip : {"click.wav", "hit.wav", "item.wav"}) testclips::WriteWav(clip, 0.1, 1000);
        world->resources().AddAssetRoot(testclips::TempFolder().string());
        ASSERT_TRUE(Load("play_registry"));
        Step();
    }

    // Loads a level and runs its first frame (level start).
    void Level(const std::string& scene) {
        ASSERT_TRUE(Load(scene));
        Step();
    }
    void Step(int n = 1) { Frames(n, kStep); }
    // Adding 0.5 rounds to the nearest step. 1.9 s gives 95 steps even if the division lands just
    // below 95.
    void StepSeconds(double s) { Step(static_cast<int>(s / kStep + 0.5)); }
    // A tap in the middle of the screen, down and up in one frame.
    void Tap() {
        world->input().QueuePointer({engine::PointerPhase::Down, 0, {360, 640}});
        world->input().QueuePointer({engine::PointerPhase::Up, 0, {360, 640}});
        Step();
    }
    void Key(engine::Key key) {
        world->input().QueueKeyDown(key);
        Step();
        // The release is queued after the step, so the key counts as held until the caller steps
        // again.
        world->input().QueueKeyUp(key);
    }

    // These accessors look their object up on each call, so they follow a newly loaded level.
    // Those that go through player() need a level with a player, as no link of the chain is
    // checked for null.
    game::Toolbox* box() const { return game::Toolbox::Instance(); }
    game::UserPrefs* prefs() const { return box()->userPrefs.Get(); }
    game::GameplayScript* run() const { return box()->gamePlayScript.Get(); }
    game::HUDEventListner* hud() const { return box()->hudListner.Get(); }
    engine::GameObject* player() const { return run()->player.Get(); }
    game::PlayerMovement* movement() const { return player()->GetComponent<game::PlayerMovement>(); }
    game::PlayerCollisionHandler* handler() const { return player()->GetComponent<game::PlayerCollisionHandler>(); }
    engine::Rigidbody* body() const { return player()->GetComponent<engine::Rigidbody>(); }
    engine::AudioSource* music() const { return box()->soundManager->bgAudioSource.Get(); }
    engine::NullAudio& audio() const { return dynamic_cast<engine::NullAudio&>(world->audio()); }
    engine::Vector3 position() const { return player()->transform().position(); }
    bool Shown(const char* popup) const { return world->Find(popup) != nullptr; }

    // Steps until the predicate holds; false after `limit` steps.
    template <class Pred>
    bool StepUntil(Pred pred, int limit = 1000) {
        // The predicate is tested before each step, so one that already holds costs no step. The
        // call after the loop covers the state left by the last step.
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
};

} // namespace playtest
