#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "game/foundation/BackgroundMusic.h"

namespace game {

// Plays every sound of the game's own logic: button clicks and one-shots on the effects
// source, the level tracks on the music source. Muting is the master listener volume and is
// kept in the profile's gameAudio (saved by whoever saves the profile next).
class SoundManager : public engine::Component, public BackgroundMusic {
public:
    // Takes the effects source from its own object and applies the stored mute setting. The
    // profile must be loaded before (UserPrefs sits before this component on the object).
    void Awake() override;

    void Mute();
    void UnMute();
    void Pause_All();
    void UnPause_All();
    void Stop_BGSound();
    // Stops the music for a screen that plays its own track, keeping where it stood; a second
    // hold while nothing plays keeps the first. Resume starts the held music there again.
    void Hold_BGSound() override;
    void Resume_BGSound() override;
    // Level preview in level selection: from 2 s into the track, looping.
    void Play_MenuBGSound(int i);
    // The current level's track from its start, once.
    void Play_GameBGSound();
    // The current level's track from the time remembered at the last checkpoint.
    void Play_SoundFromCheckpoint();
    // Once on the effects source, over whatever it plays.
    void PlaySound(const engine::AudioClipPtr& _clip);
    // Replaces the effects source's clip with the click and plays it.
    void Play_ButtonClick();
    // Remembers the music's play time (a later checkpoint replaces it).
    void Set_CheckpointTime();
    // Remembers a music time for the next start from the checkpoint (a practice's checkpoint).
    void SetCheckpointMusicTime(float seconds) { checkpointTime = seconds; }

    bool isMute = false;

    static void Bind(engine::TypeBuilder<SoundManager>& type);

private:
    float checkpointTime = 0;
    engine::AudioClipPtr heldTrack_;
    mutable engine::AudioClipPtr songTrack_; // a song of the player's own, made on first use
    float heldAt_ = 0;
    bool heldLoop_ = false;

public:
    engine::Ref<engine::AudioSource> audioo;
    engine::Ref<engine::AudioSource> bgAudioSource;
    std::vector<engine::AudioClipPtr> GameBG;
    engine::AudioClipPtr buttonClick;
    engine::AudioClipPtr hit;
    engine::AudioClipPtr getItem;
    std::vector<engine::AudioClipPtr> levelCompleteStar;

private:
    // The current level's track, or null (logged) when the level has none.
    engine::AudioClipPtr CurrentLevelTrack(const char* caller) const;
    void StartMusic(const engine::AudioClipPtr& track, float at);
};

} // namespace game
