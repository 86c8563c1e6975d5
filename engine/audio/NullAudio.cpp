#include "engine/audio/NullAudio.h"

#include <algorithm>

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
    timeline_.Play(ClipLength(clip), fromSeconds, loop);
}

void NullAudio::SetMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void NullAudio::SetMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

int NullAudio::PlayEffect(AudioClipId clip, float volume) {
    if (ClipLength(clip) <= 0.0) return -1;
    ++effectsPlayed_;
    lastEffectVolume_ = std::clamp(volume, 0.0f, 1.0f);
    return 0;
}

} // namespace engine
