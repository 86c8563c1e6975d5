#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/musicsynth/StereoBuffer.h"

namespace musicsynth {

// Encodes a track as Ogg Vorbis (VBR). The stream serial is fixed, so equal samples give equal bytes.
class OggWriter {
public:
    static constexpr float kQuality = 0.4f;

    static std::vector<unsigned char> Encode(const StereoBuffer& track, const std::string& title);
    // Throws std::runtime_error naming the path when it cannot be written.
    static void Write(const std::string& path, const std::vector<unsigned char>& bytes);
};

} // namespace musicsynth
