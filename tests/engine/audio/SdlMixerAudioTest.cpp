#include <SDL.h>
#include <chrono>
#include <gtest/gtest.h>

#include "TestClips.h"
#include "engine/audio/SdlMixerAudio.h"

namespace engine {
namespace {

// Runs on SDL's dummy audio driver in CI (SDL_AUDIODRIVER=dummy), which mixes in real time.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio_ = SdlMixerAudio::Create();
        if (!audio_) GTEST_SKIP() << "no audio device could be opened";
    }
    std::unique_ptr<SdlMixerAudio> audio_;
};

TEST_F(SdlMixerAudioTest, LoadsWavWithHeaderLength) {
    const AudioClipId clip = audio_->LoadClip(testclips::WriteWav("mixer.wav", 1.0, 44100, 2));
    ASSERT_NE(clip, 0u);
    EXPECT_NEAR(audio_->ClipLength(clip), 1.0, 1e-4);
    EXPECT_EQ(audio_->LoadClip(testclips::WriteWav("mixer.wav", 1.0, 44100, 2)), clip);
}

TEST_F(SdlMixerAudioTest, MusicStateAndSeeking) {
    const AudioClipId clip = audio_->LoadClip(testclips::WriteWav("mixer3.wav", 3.0));
    ASSERT_NE(clip, 0u);
    audio_->PlayMusic(clip, 1.0, false);
    EXPECT_TRUE(audio_->IsMusicPlaying());
    EXPECT_EQ(audio_->MusicClip(), clip);
    EXPECT_GE(audio_->MusicPosition(), 1.0 - 1e-3);
    audio_->PauseMusic();
    const double held = audio_->MusicPosition();
    EXPECT_TRUE(audio_->IsMusicPaused());
    audio_->Advance(1.0);
    EXPECT_DOUBLE_EQ(audio_->MusicPosition(), held);
    audio_->SetMusicPosition(2.0);
    EXPECT_NEAR(audio_->MusicPosition(), 2.0, 1e-6);
    audio_->ResumeMusic();
    EXPECT_TRUE(audio_->IsMusicPlaying());
    audio_->StopMusic();
    EXPECT_FALSE(audio_->IsMusicPlaying());
    EXPECT_DOUBLE_EQ(audio_->MusicPosition(), 0.0);
}

TEST_F(SdlMixerAudioTest, EffectsUseFreeVoicesAndVolumesClamp) {
    const AudioClipId clip = audio_->LoadClip(testclips::WriteWav("blip.wav", 0.2));
    ASSERT_NE(clip, 0u);
    const EffectVoice first = audio_->PlayEffect(clip, 0.5f);
    const EffectVoice second = audio_->PlayEffect(clip, 2.0f);
    EXPECT_TRUE(first.started());
    EXPECT_TRUE(second.started());
    EXPECT_NE(first.voice, second.voice);
    EXPECT_FALSE(audio_->PlayEffect(0, 1.0f).started());
    audio_->SetMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio_->MasterVolume(), 1.0f);
    audio_->SetMuted(true);
    EXPECT_TRUE(audio_->IsMuted());
}

// A paused effect holds on the mixer: it is still there after its length has passed, goes on when
// resumed, and a stopped one ends at once.
TEST_F(SdlMixerAudioTest, EffectsPauseResumeAndStop) {
    const AudioClipId clip = audio_->LoadClip(testclips::WriteWav("held.wav", 0.3));
    ASSERT_NE(clip, 0u);
    const EffectVoice held = audio_->PlayEffect(clip, 1.0f);
    ASSERT_TRUE(held.started());
    audio_->PauseEffect(held);
    EXPECT_FALSE(audio_->IsEffectPlaying(held));
    SDL_Delay(500);
    audio_->ResumeEffect(held);
    EXPECT_TRUE(audio_->IsEffectPlaying(held)) << "the paused sound was kept";
    audio_->StopEffect(held);
    EXPECT_FALSE(audio_->IsEffectPlaying(held));
    audio_->ResumeEffect(held);
    EXPECT_FALSE(audio_->IsEffectPlaying(held)) << "a stopped sound does not come back";
}

// The clock counts what the device takes: over a second of real frames it stays within a block
// of the samples taken, moves forward every frame by about the frame time, never jumping (not
// at the first sound either), and the listener is one block (the reported latency) behind the
// decoder. The compensated clock starts where asked.
TEST_F(SdlMixerAudioTest, TheMusicClockFollowsTheSamplesTheDeviceTakes) {
    const AudioClipId clip = audio_->LoadClip(testclips::WriteWav("count.wav", 5.0));
    ASSERT_NE(clip, 0u);
    audio_->PlayMusic(clip, 1.0, false);
    EXPECT_NEAR(audio_->MusicPosition(), 1.0, 1e-9);
    const double latency = audio_->OutputLatency();
    EXPECT_GE(latency, 512.0 / 44100 - 1e-9);
    EXPECT_LE(latency, 4096.0 / 44100);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    double previous = audio_->MusicPosition();
    for (int frame = 0; frame < 60; ++frame) {
        SDL_Delay(16);
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        audio_->Advance(dt);
        const double moved = audio_->MusicPosition() - previous;
        previous = audio_->MusicPosition();
        EXPECT_GE(moved, 0.0) << "frame " << frame;
        // Never a jump: at most the frame's time at the largest rate believed, and a millisecond.
        EXPECT_LE(moved, dt * 1.05 + 0.001 + 1e-9) << "frame " << frame;
        ASSERT_TRUE(audio_->MusicAdvance().has_value());
        EXPECT_NEAR(*audio_->MusicAdvance(), moved, 1e-12);
    }
    const double elapsed = std::chrono::duration<double>(last - start).count();
    // The device's own pace may differ from the wall clock by a few per cent (the dummy driver
    // sleeps whole milliseconds); the first block may come a block late.
    EXPECT_NEAR(audio_->MusicPosition() - 1.0, elapsed, 0.05 * elapsed + latency);
    EXPECT_NEAR(audio_->HeardMusicPosition(), audio_->MusicPosition(), 1e-9) << "compensated: the clock is heard";
    audio_->StopMusic();
    audio_->SetLatencyCompensation(false);
    audio_->PlayMusic(clip, 1.0, false);
    EXPECT_NEAR(audio_->HeardMusicPosition(), 1.0 - audio_->OutputLatency(), 1e-9) << "uncompensated: behind";
}

// A pause holds the clock where it stands and a resume goes on from there: no frame moves it
// more than its time (at the largest rate believed) and a millisecond, through the start, the
// pause and the first sound after it.
TEST_F(SdlMixerAudioTest, PauseAndResumeDoNotJump) {
    const AudioClipId clip = audio_->LoadClip(testclips::WriteWav("resume.wav", 5.0));
    ASSERT_NE(clip, 0u);
    audio_->PlayMusic(clip, 0.0, false);
    auto last = std::chrono::steady_clock::now();
    double previous = audio_->MusicPosition();
    for (int frame = 0; frame < 90; ++frame) {
        SDL_Delay(16);
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (frame == 30) audio_->PauseMusic();
        if (frame == 45) audio_->ResumeMusic();
        audio_->Advance(dt);
        const double moved = audio_->MusicPosition() - previous;
        previous = audio_->MusicPosition();
        EXPECT_GE(moved, 0.0) << "frame " << frame;
        EXPECT_LE(moved, dt * 1.05 + 0.001 + 1e-9) << "frame " << frame;
        if (frame >= 30 && frame < 45) {
            EXPECT_EQ(moved, 0.0) << "paused, frame " << frame;
        }
    }
    EXPECT_GT(audio_->MusicPosition(), 0.5) << "it went on after the resume";
}

// The track starts at its first sample whatever the latency and the player's offset: they hold
// the clock at the start until the first sound and the offset have reached the player.
TEST_F(SdlMixerAudioTest, TheTrackStartsAtItsFirstSample) {
    const AudioClipId clip = audio_->LoadClip(testclips::WriteWav("first.wav", 5.0));
    ASSERT_NE(clip, 0u);
    audio_->SetPlayerOffset(0.05);
    audio_->PlayMusic(clip, 0.0, false);
    const double latency = audio_->OutputLatency();
    ASSERT_GT(latency, 0.0);
    EXPECT_NEAR(audio_->HeardMusicPosition(), -latency, 1e-9) << "the decoder starts at sample 0";
    EXPECT_EQ(audio_->MusicPosition(), 0.0);
    auto last = std::chrono::steady_clock::now();
    double heldFor = 0;
    for (int frame = 0; frame < 40; ++frame) {
        SDL_Delay(16);
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        audio_->Advance(dt);
        if (audio_->MusicPosition() == 0.0) heldFor += dt;
    }
    EXPECT_GE(heldFor, 0.05 - 0.02) << "held until the offset had been heard";
    EXPECT_NEAR(audio_->MusicPosition(), audio_->HeardMusicPosition() - 0.05, 1e-9);
}

} // namespace
} // namespace engine
