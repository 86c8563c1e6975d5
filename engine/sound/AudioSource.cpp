/*
 * Plays a clip on the device's single music channel or as separate effect voices, depending on
 * channel. Starting music makes this source the engine's music owner; the other methods touch the
 * music only while OwnsMusic holds, so a source that was displaced cannot stop or seek another's
 * music. Effect voices gather in voices_, so Pause, UnPause and Stop reach one-shots too.
 * storedTime_ is the position used while this source has no playing or paused music.
 */
#include "engine/sound/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

bool AudioSource::OwnsMusic() const { return channel == AudioChannel::Music && engine().musicOwner() == this; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Ownership is given back as well, so the engine keeps no pointer to a disabled source. Effect
    // voices are not touched here.
    if (OwnsMusic()) {
        storedTime_ = 0;
        engine().audio().StopMusic();
        engine().SetMusicOwner(nullptr);
    }
}

void AudioSource::Play() {
    if (!clip) return;
    AudioDevice& device = engine().audio();
    const AudioClipId id = clip->Resolve(engine());
    // An unreadable clip leaves before the device is touched, so music already playing goes on.
    if (!id) return;
    if (channel == AudioChannel::Music) {
        // From the position set while stopped, else from the start.
        device.PlayMusic(id, storedTime_, loop);
        startedAt_ = engine().time().frameTime();
        device.SetMusicVolume(EffectiveVolume());
        engine().SetMusicOwner(this);
        // Used up by this start: the next Play begins at 0 unless SetTime stores a position again.
        storedTime_ = 0;
    } else {
        played_ = device.PlayEffect(id, EffectiveVolume());
        Keep(played_);
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    const AudioClipId id = oneShot->Resolve(engine());
    if (!id) return;
    // played_ stays as it is, so a one-shot does not change isPlaying. Volume 0.5 with scale 0.5
    // plays at 0.25.
    Keep(engine().audio().PlayEffect(id, EffectiveVolume() * volumeScale));
}

void AudioSource::Keep(EffectVoice voice) {
    AudioDevice& device = engine().audio();
    // A paused voice is still kept: it must go on with UnPause.
    std::erase_if(voices_, [&](const EffectVoice& v) { return !device.IsEffectPlaying(v) && !paused_; });
    if (voice.started()) voices_.push_back(voice);
}

void AudioSource::Pause() {
    AudioDevice& device = engine().audio();
    if (OwnsMusic()) device.PauseMusic();
    for (const EffectVoice& v : voices_) device.PauseEffect(v);
    paused_ = true;
}

void AudioSource::UnPause() {
    AudioDevice& device = engine().audio();
    if (OwnsMusic()) device.ResumeMusic();
    for (const EffectVoice& v : voices_) device.ResumeEffect(v);
    paused_ = false;
}

void AudioSource::Stop() {
    AudioDevice& device = engine().audio();
    storedTime_ = 0;
    // The source stays the music owner; with the music stopped, SetTime stores a position for the
    // next Play.
    if (OwnsMusic()) device.StopMusic();
    for (const EffectVoice& v : voices_) device.StopEffect(v);
    voices_.clear();
    played_ = {};
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (channel == AudioChannel::Music) return OwnsMusic() && engine().audio().IsMusicPlaying();
    return engine().audio().IsEffectPlaying(played_);
}

float AudioSource::time() const {
    if (OwnsMusic()) {
        AudioDevice& device = engine().audio();
        if (device.IsMusicPlaying() || device.IsMusicPaused()) return static_cast<float>(device.MusicPosition());
    }
    return storedTime_;
}

float AudioSource::TimeAt(double gameTime) const {
    AudioDevice& device = engine().audio();
    if (!OwnsMusic() || !(device.IsMusicPlaying() || device.IsMusicPaused())) return storedTime_;
    const Time& clock = engine().time();
    const double position = device.MusicPosition();
    // While the music is paused or game time stands still the position does not move; this also
    // keeps the division below from a zero scale.
    if (!device.IsMusicPlaying() || clock.timeScale() <= 0) return static_cast<float>(position);
    // Game time is turned into music time by the time scale. At scale 0.5, frame time 20.0 and
    // position 10.0, a game time of 19.9 gives since 0.1 and a result of 9.8. The startedAt_ bound
    // keeps the answer from reaching back before the last start or seek.
    const double since = clock.frameTime() - std::max(gameTime, startedAt_);
    return static_cast<float>(std::max(0.0, position - std::max(0.0, since) / clock.timeScale()));
}

void AudioSource::SetTime(float seconds) {
    if (seconds < 0) seconds = 0;
    AudioDevice& device = engine().audio();
    if (OwnsMusic() && (device.IsMusicPlaying() || device.IsMusicPaused())) {
        device.SetMusicPosition(seconds);
        // Times before the jump no longer relate to the new position, so TimeAt must not count
        // back past it.
        startedAt_ = engine().time().frameTime();
    } else
        storedTime_ = seconds;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (OwnsMusic()) engine().audio().SetMusicVolume(EffectiveVolume());
}

void AudioSource::Bind(TypeBuilder<AudioSource>& type) {
    type.Enum<AudioChannel>("AudioChannel", {{"Effect", 0}, {"Music", 1}})
        .Field("clip", &AudioSource::clip)
        .Field("channel", &AudioSource::channel)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

} // namespace engine
