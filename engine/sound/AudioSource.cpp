#include "engine/sound/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

bool AudioSource::OwnsMusic() const { return channel == AudioChannel::Music && engine().musicOwner() == this; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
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
    if (!id) return;
    if (channel == AudioChannel::Music) {
        // From the position set while stopped, else from the start.
        device.PlayMusic(id, storedTime_, loop);
        device.SetMusicVolume(EffectiveVolume());
        engine().SetMusicOwner(this);
        storedTime_ = 0;
    } else {
        device.PlayEffect(id, EffectiveVolume());
        effectEnds_ = engine().time().unscaledTime() + device.ClipLength(id);
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    const AudioClipId id = oneShot->Resolve(engine());
    if (!id) return;
    engine().audio().PlayEffect(id, EffectiveVolume() * volumeScale);
}

void AudioSource::Pause() {
    if (OwnsMusic()) engine().audio().PauseMusic();
}

void AudioSource::UnPause() {
    if (OwnsMusic()) engine().audio().ResumeMusic();
}

void AudioSource::Stop() {
    storedTime_ = 0;
    if (OwnsMusic()) engine().audio().StopMusic();
    effectEnds_ = 0;
}

bool AudioSource::isPlaying() const {
    if (channel == AudioChannel::Music) return OwnsMusic() && engine().audio().IsMusicPlaying();
    return engine().time().unscaledTime() < effectEnds_;
}

float AudioSource::time() const {
    if (OwnsMusic()) {
        AudioDevice& device = engine().audio();
        if (device.IsMusicPlaying() || device.IsMusicPaused()) return static_cast<float>(device.MusicPosition());
    }
    return storedTime_;
}

void AudioSource::SetTime(float seconds) {
    if (seconds < 0) seconds = 0;
    AudioDevice& device = engine().audio();
    if (OwnsMusic() && (device.IsMusicPlaying() || device.IsMusicPaused()))
        device.SetMusicPosition(seconds);
    else
        storedTime_ = seconds;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (OwnsMusic()) engine().audio().SetMusicVolume(EffectiveVolume());
}

} // namespace engine
