/*
 * Drives a music source and the listeners of a loaded scene against the null audio device.
 * Playback is checked by letting engine time pass and reading the source's own time. Loudness is
 * read from the device as its effective music volume: the listener volume while a listener is
 * enabled, 0 when none is.
 */
#include "engine/EngineFixture.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/TestClips.h"
#include "engine/scene/Resources.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"

using namespace enginetest;

namespace {

class Audio : public EngineTest {
protected:
    // The clip is written and its folder made an asset root before the scene loads, so it can be
    // found from then on. Its length of 2 s is what the loop and end checks below count on.
    void SetUp() override {
        EngineTest::SetUp();
        testclips::WriteWav("tone.wav", 2.0, 8000);
        world->resources().AddAssetRoot(testclips::TempFolder().string());
        ASSERT_TRUE(Load("audio"));
        music = Get<engine::AudioSource>("Music");
    }
    engine::AudioSource* music = nullptr;
};

} // namespace

TEST_F(Audio, NullDeviceTimeFollowsPlayPauseSetTimeLoopAndStop) {
    music->Play();
    Seconds(1.0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0f, 0.02f);
    music->Pause();
    Seconds(1.0);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0f, 0.02f) << "paused, the time stands";
    music->UnPause();
    Seconds(0.5);
    EXPECT_NEAR(music->time(), 1.5f, 0.02f);
    music->SetTime(0.2f);
    EXPECT_NEAR(music->time(), 0.2f, 1e-4f);
    music->loop = true;
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), 0.0f);
    // A time set while stopped is where Play starts: 1.5 s plus 1 s played is 2.5 s, which wraps
    // at 2 s to 0.5 s.
    music->SetTime(1.5f);
    music->Play();
    Seconds(1.0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 0.03f) << "looped past the 2 s end";
    music->loop = false;
    music->Stop();
    // Stop has put the time back to 0, so 2.5 s without the loop outlast the clip.
    music->Play();
    Seconds(2.5);
    EXPECT_FALSE(music->isPlaying()) << "run to the end";
}

// Sound is heard while any listener of the engine is enabled, and goes with the last one, however
// it leaves: switched off, or destroyed with its object.
TEST_F(Audio, SoundStaysWhileAnyListenerIsEnabledAndGoesWithTheLast) {
    auto& device = static_cast<engine::NullAudio&>(world->audio());
    engine::AudioListener::SetVolume(*world, 0.5f);
    music->Play();
    engine::GameObject* second = world->CreateGameObject("Second");
    second->AddComponent<engine::AudioListener>();
    // The second listener gets a frame before the first is switched off, so there is no moment
    // without one.
    Frames(1);
    Get<engine::AudioListener>("Listener")->SetEnabled(false);
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.5f) << "the second listener still hears";
    world->Destroy(second);
    Frames(1);
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.0f) << "the last listener went with its object";
    // The volume of 0.5 outlives the time without listeners and is back at once, with no frame in
    // between.
    Get<engine::AudioListener>("Listener")->SetEnabled(true);
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.5f);
    second = world->CreateGameObject("Third");
    second->AddComponent<engine::AudioListener>();
    Frames(1);
    world->Destroy(second);
    Frames(1);
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.5f) << "one listener left";
}

TEST_F(Audio, ListenerVolumeAndMuteAndAMissingClipIsSilent) {
    auto& device = static_cast<engine::NullAudio&>(world->audio());
    engine::AudioListener::SetVolume(*world, 0.3f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(*world), 0.3f);
    music->Play();
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.3f);
    Get<engine::AudioListener>("Listener")->SetEnabled(false);
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.0f) << "no listener, nothing heard";
    Get<engine::AudioListener>("Listener")->SetEnabled(true);
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.3f);

    // Play on a source without a usable clip must return normally and leave it not playing.
    auto* missing = Get<engine::AudioSource>("Missing");
    missing->Play();
    EXPECT_FALSE(missing->isPlaying());
}
