/*
 * Enters SoundManager in the type registry under one name, first its fields and then the methods
 * that mute, pause, stop and play sound.
 */
#include "engine/core/TypeBuilder.h"
#include "engine/scene/FieldCodec.h"
#include "engine/sound/AudioClipCodec.h"
#include "engine/sound/AudioSource.h"
#include "game/GameTypes.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& types) {
    // The strings copy the spelling of the members exactly, `audioo` and the capitals of `GameBG`
    // included. A sound and the method named after it are separate entries: buttonClick is a
    // field, Play_ButtonClick a method, and renaming one does not affect the other.
    types.Register<SoundManager>("SoundManager")
        .Field("isMute", &SoundManager::isMute)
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
