/*
 * Checks music, effects and the stored mute setting through the sound manager, reading results
 * back from the audio engine, the player's profile and the preferences store. The tests cover
 * muting, level previews, pausing and one-shot effects. The last one plays a whole run with a
 * death and a revive, to show that the track resumes at the time of the later checkpoint.
 */
#include "game/flow/FlowTest.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/run/GameplayScript.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class SoundManagerTest : public flowtest::FlowTest {
protected:
    // Writes the setting only if a test has chosen one; an empty optional leaves the key unset,
    // which is how the default is tested. A test has to assign storedAudio before calling Restart.
    void Prefill() override {
        if (storedAudio) services->preferences->SetInt("GameAudio", *storedAudio);
    }
    std::optional<int> storedAudio;
};

TEST_F(SoundManagerTest, StoredMuteIsAppliedWhenCreated) {
    struct Case {
        std::optional<int> stored;
        bool muted;
        int gameAudio;
        const char* log;
    };
    // Only 1 or a missing value means sound on. Others such as 7 and -1 mute and become 0 in the
    // profile, while the log still shows the number that was stored.
    for (const Case c : {Case{std::nullopt, false, 1, "GameAudiois = 1"}, Case{1, false, 1, "GameAudiois = 1"},
                         Case{0, true, 0, "GameAudiois = 0"}, Case{7, true, 0, "GameAudiois = 7"},
                         Case{-1, true, 0, "GameAudiois = -1"}}) {
        SCOPED_TRACE(c.log);
        storedAudio = c.stored;
        // Capture has to begin before Restart, as the message is written while the manager is
        // being created.
        LogCapture logs;
        Restart();
        EXPECT_TRUE(logs.Contains(LogLevel::Info, c.log));
        EXPECT_EQ(sound->isMute, c.muted);
        EXPECT_EQ(prefs->gameAudio, c.gameAudio);
        EXPECT_FLOAT_EQ(audio().MasterVolume(), c.muted ? 0.0f : 1.0f);
    }
}

TEST_F(SoundManagerTest, MuteSilencesTheMusicWithoutStoppingItAndIsNotSavedByItself) {
    sound->Play_GameBGSound();
    Seconds(2);
    sound->Mute();
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(audio().EffectiveMusicVolume(), 0.0f);
    EXPECT_EQ(prefs->gameAudio, 0);
    // Muting changed the profile in memory to 0, but the store still gives 1, so the change has
    // not been written there.
    EXPECT_EQ(services->preferences->GetInt("GameAudio", 1), 1);
    Seconds(1);
    sound->UnMute();
    EXPECT_FLOAT_EQ(audio().EffectiveMusicVolume(), 1.0f);
    // Two seconds before the mute and one during it: the position went on counting in silence.
    EXPECT_NEAR(music().time(), 3.0f, 0.05f);
    EXPECT_EQ(prefs->gameAudio, 1);
}

TEST_F(SoundManagerTest, PreviewLoopsFromTwoSecondsLevelTrackStartsAtZeroOnce) {
    sound->Play_MenuBGSound(1);
    EXPECT_EQ(music().clip, sound->GameBG[1]);
    EXPECT_NEAR(music().time(), 2.0f, 1e-4f);
    EXPECT_TRUE(audio().MusicLoops());
    Seconds(1);
    // A second preview while the first plays starts at 2 s again.
    sound->Play_MenuBGSound(0);
    EXPECT_NEAR(music().time(), 2.0f, 1e-4f);

    // The preview last played was track 0, so finding track 1 afterwards shows that the level
    // number chose the clip.
    prefs->currentLevel = 1;
    sound->Play_GameBGSound();
    EXPECT_EQ(music().clip, sound->GameBG[1]);
    EXPECT_NEAR(music().time(), 0.0f, 1e-4f);
    EXPECT_FALSE(audio().MusicLoops());
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManagerTest, LevelWithoutATrackIsLoggedAndLeavesTheMusicAlone) {
    LogCapture logs;
    // Levels past the end of the track list and below zero are both refused, each with its own
    // message, and neither starts any music.
    prefs->currentLevel = 8;
    sound->Play_GameBGSound();
    sound->Play_MenuBGSound(-1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Play_GameBGSound: no music for level 8"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "No music for level -1"));
    EXPECT_FALSE(music().isPlaying());
}

// Both sources hold while paused: the music keeps its position and a click (one second long)
// still has its rest to play after the pause.
TEST_F(SoundManagerTest, PauseHoldsBothSourcesAndResumeGoesOnFromThere) {
    sound->Play_GameBGSound();
    Seconds(2);
    // The click starts at 2 s and is half over at the pause. The 3 s held add nothing, so the
    // music stays at 2.5 s, and one second after resuming it is at 3.5 s with the click finished.
    sound->Play_ButtonClick();
    Seconds(0.5);
    sound->Pause_All();
    Seconds(3);
    EXPECT_NEAR(music().time(), 2.5f, 0.05f);
    EXPECT_FALSE(sound->audioo->isPlaying()) << "the click is held";
    sound->UnPause_All();
    EXPECT_TRUE(sound->audioo->isPlaying()) << "and goes on";
    Seconds(1);
    EXPECT_NEAR(music().time(), 3.5f, 0.05f);
    EXPECT_FALSE(sound->audioo->isPlaying()) << "its last half second is over";
    sound->Stop_BGSound();
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(SoundManagerTest, ClickReplacesTheEffectsClipOneShotsDoNot) {
    const int before = audio().EffectsPlayed();
    sound->Play_ButtonClick();
    EXPECT_EQ(sound->audioo->clip, sound->buttonClick);
    sound->PlaySound(sound->hit);
    sound->PlaySound(sound->getItem);
    EXPECT_EQ(sound->audioo->clip, sound->buttonClick);
    EXPECT_TRUE(sound->audioo->isPlaying());
    // The click and both one-shots each count as a played effect, although only the click set the
    // source's clip.
    EXPECT_EQ(audio().EffectsPlayed(), before + 3);
}

// A run: checkpoints at 50 and 75 percent remember the music time; after a death and a revive
// the first tap starts the track at the later one.
TEST_F(SoundManagerTest, ReviveFromTheSecondCheckpointRestartsTheMusicThere) {
    EnterLevel(0);
    auto* run = Find<game::GameplayScript>();
    ASSERT_NE(run, nullptr);
    TapPlayArea();
    ASSERT_TRUE(music().isPlaying());
    // -1 marks a time not yet taken. A percent can last several frames, and only the first frame
    // at 50 and at 75 should be recorded.
    float at50 = -1, at75 = -1;
    // The frame limit of 720, about 12 s, ends the loop if progress stalls; the checkpoint
    // assertion then reports it.
    for (int i = 0; i < 60 * 12 && run->currentProgress < 76; ++i) {
        Frames(1);
        if (run->currentProgress == 50 && at50 < 0) at50 = music().time();
        if (run->currentProgress == 75 && at75 < 0) at75 = music().time();
    }
    ASSERT_EQ(run->checkpointLevel, 2);
    // The two times must lie clearly apart, or the final comparison could not tell which
    // checkpoint the music resumed from.
    ASSERT_GT(at75, at50 + 1.0f);

    run->player->GetComponent<game::PlayerCollisionHandler>()->Die(false);
    Frames(1);
    EXPECT_FALSE(music().isPlaying());
    Seconds(3);
    // The fail screen's free revive, pressed as a player would.
    ASSERT_NE(Root("LevelFail"), nullptr);
    Tap("LevelFail/Result/Card/Revive/Free");
    EXPECT_EQ(Root("LevelFail"), nullptr);
    // Reviving alone must leave the track silent; it takes the tap on the play area to start it.
    Frames(2);
    EXPECT_FALSE(music().isPlaying());
    TapPlayArea();
    ASSERT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), at75, 0.05f);
}

} // namespace
