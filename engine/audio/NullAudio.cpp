/*
 * Plays sound on paper: music is a MusicTimeline and each effect is a voice with seconds left to
 * run. Clips get their length when loaded, and that length drives both. Time passes only in
 * Advance, which counts down the voices and records how far the music moved.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"

namespace engine {

AudioClipId NullAudio::LoadClip(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    double length = 0.0;
    if (!AudioFileInfo::ReadDuration(path, length)) {
        Log::Warning("Audio: cannot read clip " + path);
        return 0;
    }
    lengths_.push_back(length);
    // The id is the size after the push, so the first clip gets 1 and 0 stays free for "no clip".
    // A failed path is not remembered and is tried again next time.
    const auto id = static_cast<AudioClipId>(lengths_.size());
    byPath_.emplace(path, id);
    return id;
}

double NullAudio::ClipLength(AudioClipId clip) const {
    return clip >= 1 && clip <= lengths_.size() ? lengths_[clip - 1] : 0.0;
}

void NullAudio::PlayMusic(AudioClipId clip, double fromSeconds, bool loop) {
    if (ClipLength(clip) <= 0.0) {
        Log::Warning("Audio: no music clip to play");
        timeline_.Stop();
        musicClip_ = 0;
        return;
    }
    musicClip_ = clip;
    timeline_.Play(ClipLength(clip), fromSeconds, loop, MusicLead());
}

// HeardMusicPosition follows a new latency at once, but the timeline keeps its old lead until the
// next start or seek.
void NullAudio::SetSimulatedLatency(double seconds) {
    latency_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void NullAudio::SetMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void NullAudio::SetMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

EffectVoice NullAudio::PlayEffect(AudioClipId clip, float volume) {
    if (ClipLength(clip) <= 0.0) return {};
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.left > 0.0) continue; // sounding or paused
        // The serial is raised before use, so a live sound never carries an idle voice's 0.
        v = Voice{++serial_, ClipLength(clip), false};
        ++effectsPlayed_;
        // At 4096 clips the oldest 2048 are dropped, so the push below fits the reserved room.
        if (effectClips_.size() == kKeptClips) // the older half goes; the room stays
            effectClips_.erase(effectClips_.begin(), effectClips_.begin() + kKeptClips / 2);
        effectClips_.push_back(clip);
        lastEffectVolume_ = std::clamp(volume, 0.0f, 1.0f);
        return {static_cast<int>(i), v.serial};
    }
    return {}; // every voice is busy: the effect is dropped, as on a real mixer
}

NullAudio::Voice* NullAudio::Find(EffectVoice effect) {
    if (effect.voice < 0 || effect.voice >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<size_t>(effect.voice)];
    // A matching serial is not enough: a sound that ran out keeps its serial until the voice is
    // reused, so left must be above 0 too.
    return v.serial == effect.serial && v.left > 0.0 ? &v : nullptr;
}

const NullAudio::Voice* NullAudio::Find(EffectVoice effect) const { return const_cast<NullAudio*>(this)->Find(effect); }

void NullAudio::PauseEffect(EffectVoice effect) {
    if (Voice* v = Find(effect)) v->paused = true;
}

void NullAudio::ResumeEffect(EffectVoice effect) {
    if (Voice* v = Find(effect)) v->paused = false;
}

void NullAudio::StopEffect(EffectVoice effect) {
    if (Voice* v = Find(effect)) *v = Voice{};
}

bool NullAudio::IsEffectPlaying(EffectVoice effect) const {
    const Voice* v = Find(effect);
    return v && !v->paused;
}

void NullAudio::Advance(double seconds) {
    // Read before the step, because reaching the end stops the timeline. The advance is reported
    // only if music played on both sides of it.
    const bool playing = timeline_.Playing();
    const double moved = timeline_.Advance(seconds);
    advance_.reset();
    if (playing && timeline_.Playing()) advance_ = moved;
    for (Voice& v : voices_)
        if (!v.paused && v.left > 0.0) v.left = std::max(0.0, v.left - seconds);
}

} // namespace engine
