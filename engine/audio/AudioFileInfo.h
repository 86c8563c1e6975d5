#pragma once
#include <string>

namespace engine {

// Reads a clip's length from its file header without decoding or an audio device, so the
// null backend's clock ends clips exactly where the real one would.
// Knows RIFF WAVE (data size / byte rate) and Ogg Vorbis (last granule / sample rate).
class AudioFileInfo {
public:
    // False when the file is missing or not a WAV or Ogg Vorbis file.
    static bool ReadDuration(const std::string& path, double& seconds);
};

} // namespace engine
