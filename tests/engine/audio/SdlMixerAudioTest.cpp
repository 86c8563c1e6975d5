#include <SDL.h>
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

} // namespace
} // namespace engine
