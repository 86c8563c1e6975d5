#pragma once
#include <vector>

#include "engine/audio/EffectVoice.h"
#include "engine/core/Component.h"
#include "engine/sound/AudioClip.h"

namespace engine {

// Music sources play on the device's single music channel (with a position to read and set);
// effect sources fire voices, which Pause, UnPause and Stop hold, continue and end together.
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
    // Play position of the clip in seconds; for the music, the device's music clock (what is
    // heard, minus the player's offset) as it stood at the start of the frame.
    float time() const;
    // The music's play position at an earlier game time of this frame (Time::GameTimeAgo of
    // a press's age gives the press's): the game clock runs on the music, so it is the frame's
    // position less the game time since, never before this play started. Other sources: time().
    float TimeAt(double gameTime) const;
    void SetTime(float seconds);
    void SetClip(const AudioClipPtr& c) { clip = c; }
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(TypeBuilder<AudioSource>& type);

    AudioClipPtr clip;
    AudioChannel channel = AudioChannel::Effect;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float volume = 1.0f;

private:
    bool OwnsMusic() const;
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
    // Effect sources: keeps the voice just started and forgets those that have ended.
    void Keep(EffectVoice voice);
    float storedTime_ = 0;
    double startedAt_ = 0; // game time (frame clock) of the last start or seek of the music
    bool paused_ = false;
    EffectVoice played_;              // the clip started by Play
    std::vector<EffectVoice> voices_; // every effect this source started that may still sound
};

} // namespace engine
