#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Create(int bufferFrames, int effectVoices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "), sound is off");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // The buffer is held between 512 and 1024 frames: a request for 256 opens with 512, one for
    // 4096 with 1024.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, std::clamp(bufferFrames, 512, 1024)) != 0) {
        Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "), sound is off");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->open_ = true;
    audio->requestedFrames_ = std::clamp(bufferFrames, 512, 1024);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The mixer may open with another format than the one requested, so the real one is read back.
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame; if the query fails, the defaults stay.
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        audio->rate_ = freq;
        audio->bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    }
    Mix_AllocateChannels(std::max(1, effectVoices));
    audio->serials_.assign(static_cast<size_t>(std::max(1, effectVoices)), 0);
    audio->ApplyVolumes();
    // Hooked only after the format is stored, because OnMixed can run at once and reads
    // bytesPerFrame_. The raw pointer holds until the destructor unhooks it.
    Mix_SetPostMix(&SdlMixerAudio::OnMixed, audio.get());
    Log::Info(std::string("Audio: SDL_mixer on ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return audio;
}

void SdlMixerAudio::OnMixed(void* self, unsigned char*, int bytes) {
    auto* audio = static_cast<SdlMixerAudio*>(self);
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard<std::mutex> lock(audio->mixed_);
    // With 4 bytes a frame, a block of 4096 bytes is 1024 frames. The size is stored even when no
    // music sounds, so OutputLatency can use a measured block before the first track.
    const int frames = bytes / std::max(1, audio->bytesPerFrame_);
    audio->blockFrames_ = frames;
    if (!audio->sounding_) return;
    audio->taken_ += frames;
    audio->blockAt_ = now;
}

// Clearing the count makes Reported return nothing until another block arrives, so frames from an
// earlier start are not added to the new one.
void SdlMixerAudio::SetSounding(bool sounding) {
    const std::lock_guard<std::mutex> lock(mixed_);
    sounding_ = sounding;
    taken_ = 0;
}

std::optional<double> SdlMixerAudio::Reported() const {
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard<std::mutex> lock(mixed_);
    if (!sounding_ || taken_ <= 0) return std::nullopt;
    const double block = static_cast<double>(blockFrames_) / rate_;
    const double since = std::chrono::duration<double>(now - blockAt_).count();
    return decoderStart_ + static_cast<double>(taken_) / rate_ - block + std::clamp(since, 0.0, block);
}

double SdlMixerAudio::OutputLatency() const {
    const std::lock_guard<std::mutex> lock(mixed_);
    return static_cast<double>(blockFrames_ > 0 ? blockFrames_ : requestedFrames_) / rate_;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // The hook goes first, as it points at this object. Playback is halted before the clips are
    // freed, and they are freed while the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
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

// Ids start at 1, so 0 and ids past the end give null. The pointer is into clips_ and must not be
// kept across a LoadClip, which can move the vector.
SdlMixerAudio::Clip* SdlMixerAudio::Find(AudioClipId clip) {
    return clip >= 1 && clip <= clips_.size() ? &clips_[clip - 1] : nullptr;
}

const SdlMixerAudio::Clip* SdlMixerAudio::Find(AudioClipId clip) const {
    return clip >= 1 && clip <= clips_.size() ? &clips_[clip - 1] : nullptr;
}

AudioClipId SdlMixerAudio::LoadClip(const std::string& path) {
    // A path loaded before gives back its first id. Failures are not remembered, so a later call
    // tries the file again.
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
    latency_ = OutputLatency();
    timeline_.Play(c->length, fromSeconds, loop, MusicLead());
    onMixer_ = true;
    StartDecoder(Start::Fresh);
}

void SdlMixerAudio::StartDecoder(Start start) {
    const double at = timeline_.DecoderPosition();
    waitingLeadIn_ = at < 0.0;
    Clip* c = Find(musicClip_);
    if (waitingLeadIn_ || !c || !onMixer_) {
        if (waitingLeadIn_) Mix_HaltMusic();
        SetSounding(false);
        decoderBehind_ = false;
        clock_.Restart(at - latency_); // no device to follow: the frame time
        return;
    }
    double from = at;
    if (start == Start::AfterLeadIn) {
        // The lead-in ran the decoder a little past the track's start within its last frame: the
        // mixer starts at the first sample all the same, and the clock's slew takes that back.
        from = 0.0;
        decoderBehind_ = false;
        clock_.Restart(at - latency_);
    } else if (start == Start::Fresh || decoderBehind_) {
        decoderBehind_ = true;
        clock_.Restart(at, true);
    } else {
        // Going on from the same place (a new loop count): the device plays out what it has
        // and goes on from here, so the clock goes on as it was.
        clock_.Restart(clock_.Position());
    }
    {
        const std::lock_guard<std::mutex> lock(mixed_);
        decoderStart_ = from;
    }
    // The count starts again just after the mixer has the new start; a block mixed in between
    // (a few microseconds) is left out of the count, and the clock's slew covers it.
    const bool started = Mix_PlayMusic(c->music, timeline_.Loops() ? -1 : 0) == 0;
    if (started && from > 0.0) Mix_SetMusicPosition(from);
    if (started && timeline_.Paused()) Mix_PauseMusic();
    {
        const std::lock_guard<std::mutex> lock(mixed_);
        sounding_ = started && !timeline_.Paused();
        taken_ = 0;
    }
    if (!started) {
        onMixer_ = false;
        decoderBehind_ = false;
        clock_.Restart(clock_.Position());
        Log::Warning("Audio: cannot play " + c->path + ": " + Mix_GetError());
        // the clock still runs so the level keeps its timing
    }
}

void SdlMixerAudio::PauseMusic() {
    if (!timeline_.Playing()) return;
    Mix_PauseMusic();
    SetSounding(false);
    timeline_.Pause();
}

void SdlMixerAudio::ResumeMusic() {
    if (!timeline_.Paused()) return;
    timeline_.Resume();
    if (waitingLeadIn_ || !onMixer_) {
        clock_.Restart(clock_.Position());
        return;
    }
    // What the device had been given before the pause sounded during it: the track goes on from
    // what had been heard, so nothing is skipped, and the clock holds until it sounds again.
    const double from = std::max(0.0, decoderBehind_ ? timeline_.DecoderPosition() : HeardMusicPosition());
    {
        const std::lock_guard<std::mutex> lock(mixed_);
        decoderStart_ = from;
    }
    clock_.Restart(from, true);
    Mix_SetMusicPosition(from);
    Mix_ResumeMusic();
    SetSounding(true);
}

void SdlMixerAudio::LogPace() const {
    if (!clock_.RateMeasured()) return;
    char line[120];
    std::snprintf(line, sizeof line, "Audio: the device played the music at %.4f of the frame clock's pace",
                  clock_.AverageRate());
    Log::Info(line);
}

void SdlMixerAudio::StopMusic() {
    if (timeline_.Playing() || timeline_.Paused()) LogPace();
    Mix_HaltMusic();
    SetSounding(false);
    onMixer_ = false;
    waitingLeadIn_ = false;
    timeline_.Stop();
}

void SdlMixerAudio::SetMusicLoop(bool loop) {
    if (loop == timeline_.Loops()) return;
    timeline_.SetLoop(loop);
    // The mixer fixes the loop count at play time: start again where we are with the new count.
    if ((timeline_.Playing() || timeline_.Paused()) && onMixer_ && !waitingLeadIn_) StartDecoder(Start::SamePlace);
}

double SdlMixerAudio::MusicPosition() const { return timeline_.Position(); }

void SdlMixerAudio::SetMusicPosition(double seconds) {
    if (!timeline_.Playing() && !timeline_.Paused()) return;
    latency_ = OutputLatency();
    timeline_.SetPosition(seconds, MusicLead());
    if (onMixer_ || waitingLeadIn_) {
        onMixer_ = true;
        StartDecoder(Start::Fresh);
    }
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
    // Mix_PlayChannel gives -1 when no channel is free.
    if (channel < 0 || channel >= static_cast<int>(serials_.size())) return {}; // every voice busy: dropped
    // Each start gets a fresh serial. If channel 3 was started as 7 and is reused as 8, a handle
    // holding 3 and 7 no longer matches and cannot stop the newer sound.
    serials_[static_cast<size_t>(channel)] = ++serial_;
    return {channel, serial_};
}

int SdlMixerAudio::ChannelOf(EffectVoice effect) const {
    if (effect.voice < 0 || effect.voice >= static_cast<int>(serials_.size())) return -1;
    // Mix_Playing also counts paused channels, so a paused effect can still be found and resumed;
    // IsEffectPlaying checks for the pause itself.
    if (serials_[static_cast<size_t>(effect.voice)] != effect.serial || !Mix_Playing(effect.voice)) return -1;
    return effect.voice;
}

void SdlMixerAudio::PauseEffect(EffectVoice effect) {
    const int channel = ChannelOf(effect);
    if (channel < 0) return;
    // The mixer marks a paused channel with the tick count of the pause, so a pause at tick 0
    // (SDL's first millisecond, or the count wrapping after 49 days) would be no pause at all.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(channel);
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
    // Muting leaves master_ as it is, so unmuting brings back the earlier level.
    const float master = muted_ ? 0.0f : master_;
    Mix_MasterVolume(static_cast<int>(std::lround(master * MIX_MAX_VOLUME)));
    // Mix_MasterVolume acts on the effect channels but not on music, so the master level is
    // multiplied in here: 0.5 * 0.5 * 128 gives 32.
    Mix_VolumeMusic(static_cast<int>(std::lround(master * musicVolume_ * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::Advance(double seconds) {
    const bool playing = timeline_.Playing();
    advance_.reset();
    if (!playing) return;
    if (onMixer_ && !waitingLeadIn_ && !Mix_PlayingMusic() && !timeline_.Loops()) {
        // The mixer is the truth about a clip that ran out before our clock noticed.
        LogPace();
        SetSounding(false);
        timeline_.Stop();
        return;
    }
    const bool anchored = clock_.Anchored();
    double moved = clock_.Advance(seconds, waitingLeadIn_ ? std::nullopt : Reported());
    if (decoderBehind_ && !anchored && clock_.Anchored()) {
        // The first sound: from here the decoder is the latency ahead of what is heard.
        decoderBehind_ = false;
        moved += latency_;
    }
    const double clockMoved = timeline_.Advance(moved);
    if (waitingLeadIn_ && timeline_.Playing() && timeline_.DecoderPosition() >= 0.0) StartDecoder(Start::AfterLeadIn);
    if (timeline_.Playing()) advance_ = clockMoved;
}

} // namespace engine
