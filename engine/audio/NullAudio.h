#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicTimeline.h"

namespace engine {

// Silent, deterministic backend for headless runs and tests: clip lengths come from the file
// headers and the music clock moves only by Advance(), by exactly the time given. It can play as
// if its sound reached the listener a given time late (SetSimulatedLatency), so latency
// compensation can be tried without a device.
class NullAudio final : public AudioDevice {
public:
    AudioClipId LoadClip(const std::string& path) override;
    double ClipLength(AudioClipId clip) const override;
    void PlayMusic(AudioClipId clip, double fromSeconds, bool loop) override;
    void PauseMusic() override { timeline_.Pause(); }
    void ResumeMusic() override { timeline_.Resume(); }
    void StopMusic() override { timeline_.Stop(); }
    void SetMusicLoop(bool loop) override { timeline_.SetLoop(loop); }
    bool MusicLoops() const override { return timeline_.Loops(); }
    double MusicPosition() const override { return timeline_.Position(); }
    void SetMusicPosition(double seconds) override { timeline_.SetPosition(seconds, MusicLead()); }
    double HeardMusicPosition() const override { return timeline_.DecoderPosition() - latency_; }
    std::optional<double> MusicAdvance() const override { return advance_; }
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
    void SetMuted(bool muted) override { muted_ = muted; }
    bool IsMuted() const override { return muted_; }
    // Moves the music clock and the effects that are not paused.
    void Advance(double seconds) override;
    const char* Name() const override { return "null"; }
    double OutputLatency() const override { return latency_; }
    // Seconds (0 or more; anything else is taken as 0) the listener hears behind the decoder.
    void SetSimulatedLatency(double seconds);

    // For tests: what would be heard.
    float MusicVolume() const { return musicVolume_; }
    float EffectiveMusicVolume() const { return muted_ ? 0.0f : master_ * musicVolume_; }
    int EffectsPlayed() const { return effectsPlayed_; }
    float LastEffectVolume() const { return lastEffectVolume_; }
    // The effects that sounded, in order: the last kKeptClips of them, held in room kept from
    // the start, so a long run does not allocate as the list grows.
    const std::vector<AudioClipId>& EffectClips() const { return effectClips_; }

    static constexpr int kVoices = 16;
    static constexpr size_t kKeptClips = 4096;

private:
    struct Voice {
        std::uint64_t serial = 0;
        double left = 0; // seconds still to sound
        bool paused = false;
    };
    Voice* Find(EffectVoice effect);
    const Voice* Find(EffectVoice effect) const;

    std::vector<Voice> voices_ = std::vector<Voice>(kVoices);
    std::uint64_t serial_ = 0;
    std::unordered_map<std::string, AudioClipId> byPath_;
    std::vector<double> lengths_; // index = id - 1
    MusicTimeline timeline_;
    std::optional<double> advance_;
    double latency_ = 0.0;
    AudioClipId musicClip_ = 0;
    float master_ = 1.0f, musicVolume_ = 1.0f, lastEffectVolume_ = 0.0f;
    bool muted_ = false;
    int effectsPlayed_ = 0;
    std::vector<AudioClipId> effectClips_ = [] {
        std::vector<AudioClipId> clips;
        clips.reserve(kKeptClips);
        return clips;
    }();
};

} // namespace engine
