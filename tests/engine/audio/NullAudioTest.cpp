/*
 * Checks the device-free audio backend by feeding it time by hand, so music position, effect
 * lifetimes and volumes can be compared with exact numbers instead of a wall clock. Each test
 * builds its own NullAudio, loads a generated WAV, gives commands and then calls Advance, which
 * moves music and effects by the seconds passed in. Clip id 0 stands for "no clip" throughout: a
 * failed load returns it and playing it starts nothing. The latency tests add a second position,
 * what the listener hears, and tie it to the music clock through the lead.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "TestClips.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// One row of the script: act runs first, then the three expected values are compared. They
// describe the state left by this row and all rows before it, so rows cannot be reordered or
// removed on their own.
struct Step {
    std::string what;
    std::function<void(NullAudio&, AudioClipId)> act;
    double position;
    bool playing;
    bool paused;
};

// One 4-second clip driven through a level's life: start, pause, resume, seek, loop, stop.
TEST(NullAudio, MusicClockFollowsOnlyAdvance) {
    NullAudio audio;
    const AudioClipId clip = audio.LoadClip(testclips::WriteWav("four.wav", 4.0));
    ASSERT_NE(clip, 0u);
    // The wrap and run-out numbers below are worked out from exactly 4 s, so a different length
    // ends the test here.
    ASSERT_DOUBLE_EQ(audio.ClipLength(clip), 4.0);
    // Without looping, 3.5 + 0.75 passes 4, so the music stops and its position returns to 0. With
    // looping, 3.0 + 1.5 = 4.5 wraps to 0.5, and 0.5 + 8.25 = 8.75 drops two whole lengths to give
    // 0.75.
    const std::vector<Step> steps = {
        {"nothing plays yet", [](NullAudio& a, AudioClipId) { a.Advance(1.0); }, 0.0, false, false},
        {"play from 0", [](NullAudio& a, AudioClipId c) { a.PlayMusic(c, 0.0, false); }, 0.0, true, false},
        {"advance 1.5", [](NullAudio& a, AudioClipId) { a.Advance(1.5); }, 1.5, true, false},
        {"pause", [](NullAudio& a, AudioClipId) { a.PauseMusic(); }, 1.5, false, true},
        {"a second passes paused", [](NullAudio& a, AudioClipId) { a.Advance(1.0); }, 1.5, false, true},
        {"resume", [](NullAudio& a, AudioClipId) { a.ResumeMusic(); }, 1.5, true, false},
        {"resume again is harmless", [](NullAudio& a, AudioClipId) { a.ResumeMusic(); }, 1.5, true, false},
        {"advance 0.25", [](NullAudio& a, AudioClipId) { a.Advance(0.25); }, 1.75, true, false},
        {"set time", [](NullAudio& a, AudioClipId) { a.SetMusicPosition(3.0); }, 3.0, true, false},
        {"negative time clamps to 0", [](NullAudio& a, AudioClipId) { a.SetMusicPosition(-2.0); }, 0.0, true, false},
        {"play from 3.5", [](NullAudio& a, AudioClipId c) { a.PlayMusic(c, 3.5, false); }, 3.5, true, false},
        {"runs out at the end", [](NullAudio& a, AudioClipId) { a.Advance(0.75); }, 0.0, false, false},
        {"play looping from 3", [](NullAudio& a, AudioClipId c) { a.PlayMusic(c, 3.0, true); }, 3.0, true, false},
        {"wraps at the end", [](NullAudio& a, AudioClipId) { a.Advance(1.5); }, 0.5, true, false},
        {"wraps more than once", [](NullAudio& a, AudioClipId) { a.Advance(8.25); }, 0.75, true, false},
        {"stop", [](NullAudio& a, AudioClipId) { a.StopMusic(); }, 0.0, false, false},
        {"stopped does not move", [](NullAudio& a, AudioClipId) { a.Advance(1.0); }, 0.0, false, false},
        {"resume after stop does nothing", [](NullAudio& a, AudioClipId) { a.ResumeMusic(); }, 0.0, false, false},
    };
    for (const Step& s : steps) {
        s.act(audio, clip);
        EXPECT_NEAR(audio.MusicPosition(), s.position, 1e-9) << s.what;
        EXPECT_EQ(audio.IsMusicPlaying(), s.playing) << s.what;
        EXPECT_EQ(audio.IsMusicPaused(), s.paused) << s.what;
    }
}

TEST(NullAudio, SettingTimeBeyondTheEndStaysInsideTheClip) {
    NullAudio audio;
    const AudioClipId clip = audio.LoadClip(testclips::WriteWav("two.wav", 2.0));
    audio.PlayMusic(clip, 0.0, false);
    // 10 is a whole multiple of the 2 s length, so a seek that wrapped would land on 0 and fail
    // the lower bound; only clamping to just before the end passes both checks.
    audio.SetMusicPosition(10.0);
    EXPECT_LT(audio.MusicPosition(), 2.0);
    EXPECT_GT(audio.MusicPosition(), 1.999);
}

TEST(NullAudio, MasterVolumeAndMute) {
    NullAudio audio;
    audio.SetMusicVolume(0.5f);
    struct Case {
        float master;
        bool muted;
        float expectedMaster;
        float heard;
    };
    // Heard volume is the 0.5 music volume times the master after clamping to 0..1: 0.4 gives 0.2,
    // and 2.0 counts as 1.0 and gives 0.5. Muting silences the output but leaves the master
    // reading 0.4. All cases share one object, so the row after the muted one also shows that
    // sound returns.
    for (const Case c : {Case{1.0f, false, 1.0f, 0.5f}, Case{0.4f, false, 0.4f, 0.2f}, Case{0.4f, true, 0.4f, 0.0f},
                         Case{2.0f, false, 1.0f, 0.5f}, Case{-1.0f, false, 0.0f, 0.0f}}) {
        audio.SetMasterVolume(c.master);
        audio.SetMuted(c.muted);
        EXPECT_FLOAT_EQ(audio.MasterVolume(), c.expectedMaster) << c.master;
        EXPECT_EQ(audio.IsMuted(), c.muted);
        EXPECT_FLOAT_EQ(audio.EffectiveMusicVolume(), c.heard) << c.master << (c.muted ? " muted" : "");
    }
}

TEST(NullAudio, ClipsAreCachedAndBadFilesLogged) {
    NullAudio audio;
    const std::string path = testclips::WriteWav("cached.wav", 0.5);
    const AudioClipId a = audio.LoadClip(path);
    EXPECT_EQ(audio.LoadClip(path), a);
    // Must exist before the failing load below, or the warning would be logged with nothing
    // capturing it.
    LogCapture log;
    // TempPath creates the folder but no file, so the load has nothing to read.
    const std::string missing = testclips::TempPath("missing.ogg");
    EXPECT_EQ(audio.LoadClip(missing), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: cannot read clip " + missing));
    audio.PlayMusic(0, 0.0, false);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.PlayEffect(0, 1.0f).started());
    EXPECT_TRUE(audio.PlayEffect(a, 0.7f).started());
    // The refused effect with id 0 is neither counted nor listed; only the started one is.
    EXPECT_EQ(audio.EffectsPlayed(), 1);
    EXPECT_EQ(audio.EffectClips(), std::vector<AudioClipId>{a}) << "the silent one is not heard";
    EXPECT_FLOAT_EQ(audio.LastEffectVolume(), 0.7f);
}

// Effects sound for their clip's length of device time; a paused one waits, a stale handle (its
// voice since reused by a later sound) touches nothing, and with every voice busy a sound is dropped.
TEST(NullAudio, EffectVoicesPauseResumeStopAndRunOut) {
    NullAudio audio;
    const AudioClipId clip = audio.LoadClip(testclips::WriteWav("voice.wav", 0.5));
    const EffectVoice held = audio.PlayEffect(clip, 1.0f);
    const EffectVoice free = audio.PlayEffect(clip, 1.0f);
    audio.PauseEffect(held);
    // 0.6 s outlasts the 0.5 s clip, so the free voice ends while the paused one uses up none of
    // its time.
    audio.Advance(0.6);
    EXPECT_FALSE(audio.IsEffectPlaying(free)) << "ran out";
    // A paused effect and a finished one both report not playing; the resume that follows is what
    // tells them apart.
    EXPECT_FALSE(audio.IsEffectPlaying(held)) << "paused";
    audio.ResumeEffect(held);
    EXPECT_TRUE(audio.IsEffectPlaying(held));
    audio.Advance(0.6);
    EXPECT_FALSE(audio.IsEffectPlaying(held));

    const EffectVoice later = audio.PlayEffect(clip, 1.0f);
    // The stale-handle checks mean something only if both handles name the same voice, hence an
    // assert.
    ASSERT_EQ(later.voice, held.voice) << "the voice is reused";
    audio.PauseEffect(held);
    audio.StopEffect(held);
    EXPECT_TRUE(audio.IsEffectPlaying(later)) << "a stale handle is ignored";
    // Frees the last busy voice, so the loop below can fill all kVoices of them. No time is
    // advanced there, so none runs out before the extra sound is tried.
    audio.StopEffect(later);
    EXPECT_FALSE(audio.IsEffectPlaying(later));

    for (int i = 0; i < NullAudio::kVoices; ++i) EXPECT_TRUE(audio.PlayEffect(clip, 1.0f).started());
    EXPECT_FALSE(audio.PlayEffect(clip, 1.0f).started()) << "no free voice";
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Inputs and expected results for one second of music; all times are in seconds, and from is the
// position passed to PlayMusic.
struct LeadCase {
    std::string name;
    double latency;
    bool compensation;
    double offset;
    double from;
    double clock; // the music clock after 1 s
    double heard; // what the listener hears then
};

// The music clock is what is heard minus the player's offset; without compensation it is the
// decoder's position and runs the latency ahead of the ear. A player who taps 120 ms after each
// heard click has +120 ms: the clock then reads 120 ms behind what is heard, so those late taps
// land on the beat. The decoder starts where the music was asked to start, so every sample is
// heard: the clock holds there until the first sound (and the offset) has reached the player. A
// negative lead starts with a lead-in, silent until the track begins.
TEST(NullAudio, TheMusicClockIsTheHeardPositionLessThePlayersOffset) {
    // For late_player the decoder reaches 1.0, the ear is 0.12 behind at 0.88, and the offset
    // takes off another 0.12, leaving 0.76. For early_player_lead_in the decoder begins at -0.05,
    // so 0.95 is heard and the clock reads 0.95 + 0.05 = 1.0.
    const std::vector<LeadCase> cases = {
        {"no_latency", 0.0, true, 0.0, 0.0, 1.0, 1.0},
        {"latency_compensated", 0.12, true, 0.0, 0.0, 0.88, 0.88},
        {"latency_not_compensated", 0.12, false, 0.0, 0.0, 1.0, 0.88},
        {"late_player", 0.12, true, 0.12, 0.0, 0.76, 0.88},
        {"late_player_no_latency", 0.0, true, 0.12, 1.5, 2.38, 2.5},
        {"early_player_lead_in", 0.0, true, -0.05, 0.0, 1.0, 0.95},
    };
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        NullAudio audio;
        // Latency, compensation and offset are set before PlayMusic because together they decide
        // where the decoder starts relative to the clock.
        audio.SetSimulatedLatency(c.latency);
        audio.SetLatencyCompensation(c.compensation);
        audio.SetPlayerOffset(c.offset);
        EXPECT_DOUBLE_EQ(audio.OutputLatency(), c.latency);
        // The low sample rate keeps a 30 s file at 60,000 data bytes, and the length leaves room
        // for the seek to 10 and another second.
        const AudioClipId clip = audio.LoadClip(testclips::WriteWav("lead.wav", 30.0, 1000));
        audio.PlayMusic(clip, c.from, false);
        EXPECT_NEAR(audio.MusicPosition(), c.from, 1e-9) << "the clock starts where it was asked to";
        const double lead = audio.MusicLead();
        // Only a negative lead shifts the start: -0.05 puts the heard position at -0.05, while a
        // positive lead leaves the decoder at from and holds the clock instead.
        EXPECT_NEAR(audio.HeardMusicPosition(), c.from + std::min(lead, 0.0) - c.latency, 1e-9)
            << "the decoder starts there too";
        double clockMoved = 0;
        for (int i = 0; i < 60; ++i) {
            audio.Advance(1.0 / 60);
            // A frame without an advance adds nothing. With late_player the clock holds for 0.24
            // s, 14.4 frames, so the hold ends inside a frame and that frame may add only its
            // remainder for the sum to reach 0.76.
            clockMoved += audio.MusicAdvance().value_or(0);
        }
        EXPECT_NEAR(audio.MusicPosition(), c.clock, 1e-9);
        EXPECT_NEAR(audio.HeardMusicPosition(), c.heard, 1e-9);
        EXPECT_NEAR(clockMoved, c.clock - c.from, 1e-9) << "the game clock runs only as the music clock does";
        // Dereferencing an empty optional is undefined, so this has to stop the test first.
        ASSERT_TRUE(audio.MusicAdvance().has_value());
        EXPECT_NEAR(*audio.MusicAdvance(), 1.0 / 60, 1e-12);
        audio.SetMusicPosition(10.0);
        EXPECT_NEAR(audio.MusicPosition(), 10.0, 1e-9) << "a seek keeps the lead";
        for (int i = 0; i < 60; ++i) audio.Advance(1.0 / 60);
        // After the seek the gap between ear and clock must be the same as before it, such as 0.88
        // - 0.76 = 0.12 for late_player.
        EXPECT_NEAR(audio.HeardMusicPosition() - audio.MusicPosition(), c.heard - c.clock, 1e-9);
    }
}

TEST(NullAudio, BadLatencyAndOffsetValuesAreRefused) {
    NullAudio audio;
    audio.SetSimulatedLatency(-1.0);
    EXPECT_EQ(audio.OutputLatency(), 0.0);
    audio.SetSimulatedLatency(std::nan(""));
    EXPECT_EQ(audio.OutputLatency(), 0.0);
    // A valid offset goes in first, so the check shows that a refused value keeps the earlier
    // setting rather than resetting it to 0.
    audio.SetPlayerOffset(0.03);
    audio.SetPlayerOffset(std::numeric_limits<double>::infinity());
    EXPECT_EQ(audio.PlayerOffset(), 0.03);
}

// The advance is only there for a frame the music played all through.
TEST(NullAudio, TheMusicAdvanceCoversOnlyFramesItPlayedThrough) {
    NullAudio audio;
    const AudioClipId clip = audio.LoadClip(testclips::WriteWav("adv.wav", 1.0, 1000));
    audio.Advance(0.1);
    EXPECT_FALSE(audio.MusicAdvance());
    audio.PlayMusic(clip, 0.0, false);
    audio.Advance(0.1);
    // The -1 fallback makes a missing advance fail the comparison instead of reading an empty
    // optional.
    EXPECT_NEAR(audio.MusicAdvance().value_or(-1), 0.1, 1e-12);
    audio.PauseMusic();
    audio.Advance(0.1);
    // A paused frame gives no value at all, which callers can tell apart from an advance of 0.
    EXPECT_FALSE(audio.MusicAdvance());
    audio.ResumeMusic();
    // The clip has 0.9 s left, so it ends partway through this 2 s frame and no advance is
    // reported, not even the part that played.
    audio.Advance(2.0);
    EXPECT_FALSE(audio.MusicAdvance()) << "ran out inside the frame";
}

} // namespace
} // namespace engine
