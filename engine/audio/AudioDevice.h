#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/EffectVoice.h"

namespace engine {

// 0 means "no clip" (a file that could not be read).
using AudioClipId = std::uint32_t;

// The sound device under AudioSource and AudioListener: one music channel with a position that
// can be read and set, fire-and-forget effect voices, and a master volume with mute.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Cached by path; 0 (and a log line) when the file cannot be read.
    virtual AudioClipId LoadClip(const std::string& path) = 0;
    // Seconds; 0 for an unknown clip.
    virtual double ClipLength(AudioClipId clip) const = 0;

    // Starts clip at fromSeconds, replacing whatever the music channel played.
    virtual void PlayMusic(AudioClipId clip, double fromSeconds, bool loop) = 0;
    virtual void PauseMusic() = 0;
    // Continues a paused clip from where it stood; does nothing otherwise.
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicLoop(bool loop) = 0;
    virtual bool MusicLoops() const = 0;
    virtual double MusicPosition() const = 0;
    virtual void SetMusicPosition(double seconds) = 0;
    // True while sound is coming out: false when paused, stopped or run to the end.
    virtual bool IsMusicPlaying() const = 0;
    virtual bool IsMusicPaused() const = 0;
    virtual AudioClipId MusicClip() const = 0;
    virtual void SetMusicVolume(float volume) = 0;

    // Plays clip once on a free voice; an unstarted handle when none was free.
    virtual EffectVoice PlayEffect(AudioClipId clip, float volume) = 0;
    // Hold and continue one effect where it stands; stop it for good. A handle whose sound has
    // ended (or whose voice plays a later sound) is ignored.
    virtual void PauseEffect(EffectVoice effect) = 0;
    virtual void ResumeEffect(EffectVoice effect) = 0;
    virtual void StopEffect(EffectVoice effect) = 0;
    // True while the effect is sounding: not paused, not stopped, not run to its end.
    virtual bool IsEffectPlaying(EffectVoice effect) const = 0;

    // 0..1 over everything; mute silences without forgetting the volume.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;

    // Called once a frame with the unscaled frame time; moves the music clock.
    virtual void Advance(double seconds) = 0;
    virtual const char* Name() const = 0;

    // The player's own timing offset in seconds (positive: this player hears the music later),
    // found by calibration and kept for every level's music clock.
    void SetPlayerOffset(double seconds) { playerOffset_ = seconds; }
    double PlayerOffset() const { return playerOffset_; }

private:
    double playerOffset_ = 0.0;
};

} // namespace engine
