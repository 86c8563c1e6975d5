#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicTimeline.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// SDL2_mixer backend: 44.1 kHz stereo, music streamed through Mix_Music, effects on mixer
// channels. The position comes from the mixer while it plays; our own clock (moved by
// Advance) covers pauses, seeks and decoders that cannot report a position.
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
    void Advance(double seconds) override;
    const char* Name() const override { return "sdl_mixer"; }

private:
    static constexpr double kResyncSeconds = 0.25;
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

    std::vector<Clip> clips_;            // index = id - 1
    std::vector<std::uint64_t> serials_; // the last start on each effect channel
    std::uint64_t serial_ = 0;
    std::unordered_map<std::string, AudioClipId> byPath_;
    MusicTimeline timeline_;
    AudioClipId musicClip_ = 0;
    float master_ = 1.0f, musicVolume_ = 1.0f;
    bool muted_ = false;
    bool open_ = false;
    bool onMixer_ = false; // the mixer accepted the current clip; otherwise only the clock runs
};

} // namespace engine
