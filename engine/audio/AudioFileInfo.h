#pragma once
#include <string>

namespace engine {

// Reads a clip's length from its file header without decoding or an audio device, so the
// null backend's clock ends clips exactly where the real one would.
// Knows RIFF WAVE (data size / byte rate) and Ogg Vorbis (last granule / sample rate) from their
// headers, and any other format libsndfile opens (FLAC, MP3...) from its decoder's frame count.
class AudioFileInfo {
public:
    // False when the file is missing or no known sound file.
    static bool ReadDuration(const std::string& path, double& seconds);
};

} // namespace engine
