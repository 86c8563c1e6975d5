#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicClock.h"
#include "engine/audio/MusicTimeline.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// SDL2_mixer backend: 44.1 kHz stereo, music streamed through Mix_Music, effects on mixer
// channels. The music clock counts the samples the mixer hands to the device while the music
// sounds (a hook on the mixer's output, on the audio thread) and follows them through
// MusicClock: at the device's own rate, slewed, never jumping. The decoder's reported position
// is not used: it moves in whole decoded blocks and drifts from what is played.
class SdlMixerAudio final : public AudioDevice {
public:
    // Null (and a log line) when no audio device can be opened; the caller uses NullAudio.
    static std::unique_ptr<SdlMixerAudio> Create(int bufferFrames = 1024, int effectVoices = 16);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    AudioClipId LoadClip(const std::string& path) override;
    double ClipLength(AudioClipId clip) const override;
    void PlayMusic(AudioClipId clip, double fromSeconds, bool loop) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicLoop(bool loop) override;
    bool MusicLoops() const override { return timeline_.Loops(); }
    double MusicPosition() const override;
    void SetMusicPosition(double seconds) override;
    bool IsMusicPlaying() const override { return timeline_.Playing(); }
    bool IsMusicPaused() const override { return timeline_.Paused(); }
    AudioClipId MusicClip() const override { return musicClip_; }
    void SetMusicVolume(float volume) override;
    EffectVoice PlayEffect(AudioClipId clip, float volume) override;
    void PauseEffect(EffectVoice effect) override;
    void ResumeEffect(EffectVoice effect) override;
    void StopEffect(EffectVoice effect) override;
    bool IsEffectPlaying(EffectVoice effect) const override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }
    void SetMuted(bool muted) override;
    bool IsMuted() const override { return muted_; }
    double HeardMusicPosition() const override { return timeline_.DecoderPosition() - latency_; }
    std::optional<double> MusicAdvance() const override { return advance_; }
    void Advance(double seconds) override;
    const char* Name() const override { return "sdl_mixer"; }
    // The mixer's block (measured from the blocks the device asks for; the requested size
    // until it has asked) plus the driver's own delay, which SDL 2 does not report (0).
    double OutputLatency() const override;
    // The music clock's measured rate against the frame clock (1 until a second has passed).
    double MusicRate() const { return clock_.Rate(); }

private:
    struct Clip {
        std::string path;
        _Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr; // decoded on first use as an effect
        double length = 0.0;
    };
    SdlMixerAudio() = default;
    void ApplyVolumes();
    Clip* Find(AudioClipId clip);
    const Clip* Find(AudioClipId clip) const;
    // The mixer channel of an effect that still holds that start of a sound; -1 otherwise.
    int ChannelOf(EffectVoice effect) const;
    // The mixer starts (or goes on) reading the track at the timeline's decoder position, or
    // waits while that is still a lead-in; the sample count starts again from there. A fresh
    // start holds the clock until the first sound; the same place goes on as it was; the end of
    // a lead-in starts the track at its first sample.
    enum class Start { Fresh, SamePlace, AfterLeadIn };
    void StartDecoder(Start start);
    void SetSounding(bool sounding);
    // "Audio: the device played the music at ..." once a rate has been measured.
    void LogPace() const;
    // What the listener hears, by the samples the device has taken since the last start: the
    // start of the last block, and the part of it played since it was taken.
    std::optional<double> Reported() const;
    // Runs on the audio thread with every block the mixer hands to the device.
    static void OnMixed(void* self, unsigned char* stream, int bytes);

    std::vector<Clip> clips_;            // index = id - 1
    std::vector<std::uint64_t> serials_; // the last start on each effect channel
    std::uint64_t serial_ = 0;
    std::unordered_map<std::string, AudioClipId> byPath_;
    MusicTimeline timeline_;
    AudioClipId musicClip_ = 0;
    float master_ = 1.0f, musicVolume_ = 1.0f;
    bool muted_ = false;
    bool open_ = false;
    bool onMixer_ = false;       // the mixer accepted the current clip; otherwise only the clock runs
    bool waitingLeadIn_ = false; // the clip starts on the mixer once the lead-in has run
    MusicClock clock_;
    std::optional<double> advance_;
    int rate_ = 44100;
    int bytesPerFrame_ = 4;
    int requestedFrames_ = 1024;
    double decoderStart_ = 0; // where the mixer started reading at the last start
    double latency_ = 0;      // the output latency when the music started: decoder minus heard
    // After a fresh start the decoder stands where the mixer starts until the first sound; then
    // it is put the latency ahead of what is heard.
    bool decoderBehind_ = false;

    // Shared with the audio thread.
    mutable std::mutex mixed_;
    bool sounding_ = false; // the mixer is playing our music (not paused, not halted)
    long long taken_ = 0;   // frames handed to the device while sounding since the last start
    int blockFrames_ = 0;   // size of the last block
    std::chrono::steady_clock::time_point blockAt_{};
};

} // namespace engine
