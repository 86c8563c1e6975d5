#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Create(int bufferFrames, int effectVoices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "), sound is off");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, std::clamp(bufferFrames, 512, 1024)) != 0) {
        Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "), sound is off");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->open_ = true;
    Mix_AllocateChannels(std::max(1, effectVoices));
    audio->serials_.assign(static_cast<size_t>(std::max(1, effectVoices)), 0);
    audio->ApplyVolumes();
    Log::Info(std::string("Audio: SDL_mixer on ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (Clip& c : clips_) {
        if (c.music) Mix_FreeMusic(c.music);
        if (c.chunk) Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixerAudio::Clip* SdlMixerAudio::Find(AudioClipId clip) {
    return clip >= 1 && clip <= clips_.size() ? &clips_[clip - 1] : nullptr;
}

const SdlMixerAudio::Clip* SdlMixerAudio::Find(AudioClipId clip) const {
    return clip >= 1 && clip <= clips_.size() ? &clips_[clip - 1] : nullptr;
}

AudioClipId SdlMixerAudio::LoadClip(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    Clip clip;
    clip.path = path;
    clip.music = Mix_LoadMUS(path.c_str());
    if (!clip.music) {
        Log::Warning("Audio: cannot read clip " + path + ": " + Mix_GetError());
        return 0;
    }
    // The header gives the same length as the null backend; the decoder is the fallback.
    if (!AudioFileInfo::ReadDuration(path, clip.length)) clip.length = std::max(0.0, Mix_MusicDuration(clip.music));
    clips_.push_back(clip);
    const auto id = static_cast<AudioClipId>(clips_.size());
    byPath_.emplace(path, id);
    return id;
}

double SdlMixerAudio::ClipLength(AudioClipId clip) const {
    const Clip* c = Find(clip);
    return c ? c->length : 0.0;
}

void SdlMixerAudio::PlayMusic(AudioClipId id, double fromSeconds, bool loop) {
    Clip* c = Find(id);
    if (!c || c->length <= 0.0) {
        Log::Warning("Audio: no music clip to play");
        StopMusic();
        musicClip_ = 0;
        return;
    }
    musicClip_ = id;
    timeline_.Play(c->length, fromSeconds, loop);
    onMixer_ = Mix_PlayMusic(c->music, loop ? -1 : 0) == 0;
    if (!onMixer_) {
        Log::Warning("Audio: cannot play " + c->path + ": " + Mix_GetError());
        return; // the clock still runs so the level keeps its timing
    }
    if (timeline_.Position() > 0.0) Mix_SetMusicPosition(timeline_.Position());
}

void SdlMixerAudio::PauseMusic() {
    if (!timeline_.Playing()) return;
    const double at = MusicPosition();
    Mix_PauseMusic();
    timeline_.Pause();
    timeline_.SetPosition(at);
}

void SdlMixerAudio::ResumeMusic() {
    if (!timeline_.Paused()) return;
    timeline_.Resume();
    Mix_ResumeMusic();
}

void SdlMixerAudio::StopMusic() {
    Mix_HaltMusic();
    onMixer_ = false;
    timeline_.Stop();
}

void SdlMixerAudio::SetMusicLoop(bool loop) {
    if (loop == timeline_.Loops()) return;
    timeline_.SetLoop(loop);
    // The mixer fixes the loop count at play time: restart where we are with the new count.
    if (timeline_.Playing() || timeline_.Paused()) {
        const bool paused = timeline_.Paused();
        const double at = MusicPosition();
        if (Clip* c = Find(musicClip_); c && onMixer_ && Mix_PlayMusic(c->music, loop ? -1 : 0) == 0) {
            Mix_SetMusicPosition(at);
            if (paused) Mix_PauseMusic();
        }
    }
}

double SdlMixerAudio::MusicPosition() const { return timeline_.Position(); }

void SdlMixerAudio::SetMusicPosition(double seconds) {
    timeline_.SetPosition(seconds);
    if (onMixer_ && (timeline_.Playing() || timeline_.Paused())) Mix_SetMusicPosition(timeline_.Position());
}

void SdlMixerAudio::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

EffectVoice SdlMixerAudio::PlayEffect(AudioClipId id, float volume) {
    Clip* c = Find(id);
    if (!c) return {};
    if (!c->chunk) {
        c->chunk = Mix_LoadWAV(c->path.c_str());
        if (!c->chunk) {
            Log::Warning("Audio: cannot decode effect " + c->path + ": " + Mix_GetError());
            return {};
        }
    }
    Mix_VolumeChunk(c->chunk, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int channel = Mix_PlayChannel(-1, c->chunk, 0);
    if (channel < 0 || channel >= static_cast<int>(serials_.size())) return {}; // every voice busy: dropped
    serials_[static_cast<size_t>(channel)] = ++serial_;
    return {channel, serial_};
}

int SdlMixerAudio::ChannelOf(EffectVoice effect) const {
    if (effect.voice < 0 || effect.voice >= static_cast<int>(serials_.size())) return -1;
    if (serials_[static_cast<size_t>(effect.voice)] != effect.serial || !Mix_Playing(effect.voice)) return -1;
    return effect.voice;
}

void SdlMixerAudio::PauseEffect(EffectVoice effect) {
    if (const int channel = ChannelOf(effect); channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudio::ResumeEffect(EffectVoice effect) {
    if (const int channel = ChannelOf(effect); channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudio::StopEffect(EffectVoice effect) {
    if (const int channel = ChannelOf(effect); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixerAudio::IsEffectPlaying(EffectVoice effect) const {
    const int channel = ChannelOf(effect);
    return channel >= 0 && !Mix_Paused(channel);
}

void SdlMixerAudio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void SdlMixerAudio::SetMuted(bool muted) {
    muted_ = muted;
    ApplyVolumes();
}

void SdlMixerAudio::ApplyVolumes() {
    const float master = muted_ ? 0.0f : master_;
    Mix_MasterVolume(static_cast<int>(std::lround(master * MIX_MAX_VOLUME)));
    Mix_VolumeMusic(static_cast<int>(std::lround(master * musicVolume_ * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::Advance(double seconds) {
    timeline_.Advance(seconds);
    if (!timeline_.Playing()) return;
    if (!onMixer_) return;
    // The mixer is the truth about a clip that ran out before our clock noticed.
    if (!Mix_PlayingMusic() && !timeline_.Loops()) {
        timeline_.Stop();
        return;
    }
    // The decoder's position moves in steps of whole decoded blocks (tens of milliseconds) and
    // runs ahead of what is heard, so the beat clock is our own, advanced by the frame time like
    // the game clock; it only follows the mixer when the two part by more than a hitch would.
    if (const Clip* c = Find(musicClip_)) {
        const double pos = Mix_GetMusicPosition(c->music);
        if (pos >= 0.0 && pos < c->length && std::abs(pos - timeline_.Position()) > kResyncSeconds)
            timeline_.SetPosition(pos);
    }
}

} // namespace engine
