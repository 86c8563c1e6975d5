#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Small audio files written by the tests themselves, so no binary fixtures live in the repo.
namespace testclips {

// One folder per test process: ctest runs tests in parallel, and a clip another process is
// rewriting would be read half written.
inline std::filesystem::path TempFolder() {
    return std::filesystem::temp_directory_path() / ("trellune_audio_tests_" + std::to_string(getpid()));
}

inline std::string TempPath(const std::string& name) {
    const auto dir = TempFolder();
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

inline void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
inline void Put16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// 16-bit PCM sine tone.
inline std::string WriteWav(const std::string& name, double seconds, int rate = 44100, int channels = 1) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<unsigned char> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto s = static_cast<std::int16_t>(std::sin(i * 2.0 * 3.14159265 * 440.0 / rate) * 8000.0);
        for (int c = 0; c < channels; ++c) Put16(b, static_cast<std::uint16_t>(s));
    }
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return path;
}

inline void OggPage(std::vector<unsigned char>& b, std::uint64_t granule, const std::vector<unsigned char>& packet) {
    b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 0});
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(granule >> (8 * i)));
    Put32(b, 1234); // stream serial
    Put32(b, 0);    // page sequence
    Put32(b, 0);    // checksum (not read by the length probe)
    b.push_back(1);
    b.push_back(static_cast<unsigned char>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

// The pages an Ogg Vorbis file's length depends on: identification header first, last granule.
inline std::string WriteOggHeaders(const std::string& name, std::uint32_t rate, std::uint64_t totalSamples) {
    std::vector<unsigned char> id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(id, 0);
    id.push_back(2);
    Put32(id, rate);
    for (int i = 0; i < 16; ++i) id.push_back(0);
    std::vector<unsigned char> b;
    OggPage(b, 0, id);
    OggPage(b, totalSamples / 2, std::vector<unsigned char>(40, 7));
    OggPage(b, totalSamples, std::vector<unsigned char>(40, 9));
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return path;
}

} // namespace testclips
