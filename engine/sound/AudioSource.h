#pragma once
#include "engine/core/Component.h"
#include "engine/sound/AudioClip.h"

namespace engine {

// Music sources play on the device's single music channel (with a position to read and set);
// effect sources fire one-shot voices.
enum class AudioChannel { Effect, Music };

class AudioSource : public Component {
public:
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays a clip once over whatever this source plays.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Play position of the clip in seconds.
    float time() const;
    void SetTime(float seconds);
    void SetClip(const AudioClipPtr& c) { clip = c; }
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override;

    AudioClipPtr clip;
    AudioChannel channel = AudioChannel::Effect;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float volume = 1.0f;

private:
    bool OwnsMusic() const;
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
    float storedTime_ = 0;
    double effectEnds_ = 0; // unscaled time when the last effect voice ends
};

} // namespace engine
