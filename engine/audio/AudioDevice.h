#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/EffectVoice.h"

namespace engine {

// 0 means "no clip" (a file that could not be read).
using AudioClipId = std::uint32_t;

// The sound device under AudioSource and AudioListener: one music channel with a position that
// can be read and set, fire-and-forget effect voices, and a master volume with mute.
//
// The music position is the clock gameplay reads: what the listener hears now, minus the
// player's own offset. The device reports how far behind its decoder the listener hears
// (OutputLatency); when the music starts or is moved, the decoder is put MusicLead() seconds
// ahead of the clock, so the clock stays where the ear is. Latency compensation can be turned
// off, for a comparison: then the clock is the decoder's position (minus the player's offset)
// and gameplay runs OutputLatency() ahead of what is heard.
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
    // The music clock in seconds of track: the heard position minus the player's offset.
    virtual double MusicPosition() const = 0;
    // Moves the music clock (the decoder goes MusicLead() ahead of it).
    virtual void SetMusicPosition(double seconds) = 0;
    // What the listener hears now, in seconds of track; below the start while the first sound
    // is still on its way. For tools that play along as a listener would, and for tests.
    virtual double HeardMusicPosition() const = 0;
    // How far the music clock moved in the last Advance when the music was playing at its start
    // and still is (a start, seek or resume in between counts as playing); empty otherwise.
    // The engine runs the game clock on it, so the level and its music keep one clock.
    virtual std::optional<double> MusicAdvance() const = 0;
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

    // Called once a frame, first of all, with the unscaled frame time; moves the music clock.
    virtual void Advance(double seconds) = 0;
    virtual const char* Name() const = 0;

    // Seconds from the decoder to the listener: the mixer's buffer plus what the driver adds.
    virtual double OutputLatency() const = 0;
    // On (the default): the music clock is the heard position. Off: the decoder's.
    void SetLatencyCompensation(bool on) { compensate_ = on; }
    bool LatencyCompensation() const { return compensate_; }

    // The player's own timing offset in seconds (positive: this player hears the music later,
    // so taps come later; a player who taps 120 ms after each heard click has +0.12), found by
    // calibration and kept for every level's music clock: the clock reads the heard position
    // minus this, so that player's late taps land on the beat. Non-finite values are ignored.
    // Like the latency, it takes effect when the music next starts or is moved.
    void SetPlayerOffset(double seconds) {
        if (std::isfinite(seconds)) playerOffset_ = seconds;
    }
    double PlayerOffset() const { return playerOffset_; }
    // How far ahead of the music clock the decoder is put when the music starts or is moved.
    double MusicLead() const { return (compensate_ ? OutputLatency() : 0.0) + playerOffset_; }

private:
    double playerOffset_ = 0.0;
    bool compensate_ = true;
};

} // namespace engine
