#include "game/play/sound/SoundManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/sound/AudioListener.h"
#include "game/foundation/SongRules.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"

namespace game {

namespace {

constexpr float kPreviewStart = 2.0f;

} // namespace

void SoundManager::Awake() {
    // With both sources on this object the effects one is ours; the music one is wired.
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) {
        if (source->channel == engine::AudioChannel::Effect) {
            audioo = source;
            break;
        }
    }
    if (!audioo) audioo = GetComponent<engine::AudioSource>();

    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) {
        engine::Log::Error("SoundManager: no profile, sound stays on");
        return;
    }
    engine::Log::Info("GameAudiois = " + std::to_string(prefs->gameAudio));
    if (prefs->gameAudio == 1)
        UnMute();
    else
        Mute();
}

void SoundManager::Mute() {
    isMute = true;
    engine::AudioListener::SetVolume(engine(), 0);
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->gameAudio = 0;
}

void SoundManager::UnMute() {
    isMute = false;
    engine::AudioListener::SetVolume(engine(), 1);
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->gameAudio = 1;
}

void SoundManager::Pause_All() {
    if (audioo) audioo->Pause();
    if (bgAudioSource) bgAudioSource->Pause();
}

void SoundManager::UnPause_All() {
    if (audioo) audioo->UnPause();
    if (bgAudioSource) bgAudioSource->UnPause();
}

void SoundManager::Stop_BGSound() {
    if (bgAudioSource) bgAudioSource->Stop();
}

void SoundManager::Hold_BGSound() {
    if (!bgAudioSource) return;
    if (bgAudioSource->isPlaying() && bgAudioSource->clip) {
        heldTrack_ = bgAudioSource->clip;
        heldAt_ = bgAudioSource->time();
        heldLoop_ = bgAudioSource->loop;
    }
    bgAudioSource->Stop();
}

void SoundManager::Resume_BGSound() {
    if (!bgAudioSource || !heldTrack_) return;
    bgAudioSource->loop = heldLoop_;
    StartMusic(heldTrack_, heldAt_);
    heldTrack_.reset();
}

void SoundManager::Play_MenuBGSound(int i) {
    if (!bgAudioSource) return;
    if (i < 0 || i >= static_cast<int>(GameBG.size()) || !GameBG[i]) {
        engine::Log::Error("No music for level " + std::to_string(i));
        return;
    }
    bgAudioSource->loop = true;
    StartMusic(GameBG[i], kPreviewStart);
}

engine::AudioClipPtr SoundManager::CurrentLevelTrack(const char* caller) const {
    if (SongRules::Active()) {
        // The player's own file, straight from where it lies.
        const SongRules::Song& song = SongRules::Current();
        if (!songTrack_ || songTrack_->file != song.track) {
            songTrack_ = std::make_shared<engine::AudioClip>();
            songTrack_->assetPath = song.title;
            songTrack_->file = song.track;
        }
        return songTrack_;
    }
    UserPrefs* prefs = Toolbox::Prefs();
    if (!prefs) return nullptr;
    const int level = prefs->currentLevel;
    if (level < 0 || level >= static_cast<int>(GameBG.size()) || !GameBG[level]) {
        engine::Log::Error(std::string(caller) + ": no music for level " + std::to_string(level));
        return nullptr;
    }
    return GameBG[level];
}

void SoundManager::StartMusic(const engine::AudioClipPtr& track, float at) {
    // The source takes its loop flag and start time when it starts, so both are set before;
    // stopping first makes the time apply to the new track, not to the one still playing.
    bgAudioSource->Stop();
    bgAudioSource->SetClip(track);
    bgAudioSource->SetTime(at);
    bgAudioSource->Play();
}

void SoundManager::Play_GameBGSound() {
    if (!bgAudioSource) return;
    engine::AudioClipPtr track = CurrentLevelTrack("Play_GameBGSound");
    if (!track) return;
    bgAudioSource->loop = false;
    StartMusic(track, 0);
}

void SoundManager::Play_SoundFromCheckpoint() {
    if (!bgAudioSource) return;
    engine::AudioClipPtr track = CurrentLevelTrack("Play_SoundFromCheckpoint");
    if (!track) return;
    // The cube sets off from the checkpoint at this frame's moment (its movement starts with the
    // frame that opens the gate), and so does the music.
    StartMusic(track, checkpointTime);
}

void SoundManager::PlaySound(const engine::AudioClipPtr& _clip) {
    if (audioo && _clip) audioo->PlayOneShot(_clip);
}

void SoundManager::Play_ButtonClick() {
    if (!audioo) return;
    audioo->SetClip(buttonClick);
    audioo->Play();
}

void SoundManager::Set_CheckpointTime() {
    if (!bgAudioSource) return;
    checkpointTime = bgAudioSource->time();
    // Taken in a physics step, before that step moves the cube: the position is the one of the
    // end of the step before, and the music has run on to the frame's clock since. Kept is the
    // music time of that position.
    const engine::Time& clock = engine().time();
    if (clock.inFixedStep())
        checkpointTime -= static_cast<float>(clock.frameTime() - (clock.fixedTimeAsDouble() - clock.fixedDeltaTime()));
}

void SoundManager::Bind(engine::TypeBuilder<SoundManager>& type) {
    type.Field("isMute", &SoundManager::isMute)
        .Field("audioo", &SoundManager::audioo)
        .Field("bgAudioSource", &SoundManager::bgAudioSource)
        .Field("GameBG", &SoundManager::GameBG)
        .Field("buttonClick", &SoundManager::buttonClick)
        .Field("hit", &SoundManager::hit)
        .Field("getItem", &SoundManager::getItem)
        .Field("levelCompleteStar", &SoundManager::levelCompleteStar)
        .Method("Mute", &SoundManager::Mute)
        .Method("UnMute", &SoundManager::UnMute)
        .Method("Pause_All", &SoundManager::Pause_All)
        .Method("UnPause_All", &SoundManager::UnPause_All)
        .Method("Stop_BGSound", &SoundManager::Stop_BGSound)
        .Method("Play_MenuBGSound", &SoundManager::Play_MenuBGSound)
        .Method("Play_GameBGSound", &SoundManager::Play_GameBGSound)
        .Method("Play_SoundFromCheckpoint", &SoundManager::Play_SoundFromCheckpoint)
        .Method("Play_ButtonClick", &SoundManager::Play_ButtonClick)
        .Method("Set_CheckpointTime", &SoundManager::Set_CheckpointTime);
}

} // namespace game
