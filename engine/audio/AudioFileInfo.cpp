/*
 * Finds how many seconds a sound file lasts. The whole file is loaded into memory and offered to
 * the WAV reader, then the Ogg Vorbis reader, and libsndfile opens the path only when both refuse.
 * The result is written just before a reader returns true, so a failed call leaves the caller's
 * value untouched.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sndfile.h>
#include <vector>

namespace engine {
namespace {

// Each byte is widened to unsigned before the shift, since a top byte of 128 or more shifted by 24
// would not fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool WavDuration(const std::vector<unsigned char>& d, double& seconds) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return false;
    std::size_t pos = 12;
    std::uint32_t byteRate = 0;
    while (pos + 8 <= d.size()) {
        const unsigned char* chunk = d.data() + pos;
        std::uint32_t size = Le32(chunk + 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && body + 16 <= d.size()) {
            byteRate = Le32(d.data() + body + 8);
            // Without a stored byte rate it is worked out from the format: 44100 Hz, 2 channels
            // and 16 bits give 44100 * 2 * 2 = 176400. Bits round up to whole bytes, so 12 bits
            // count as 2.
            if (byteRate == 0) {
                const std::uint16_t channels = Le16(d.data() + body + 2);
                const std::uint32_t rate = Le32(d.data() + body + 4);
                const std::uint16_t bits = Le16(d.data() + body + 14);
                byteRate = rate * channels * ((bits + 7u) / 8u);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Streams written without a final size say 0 or 0xFFFFFFFF; the file's end decides.
            if (size == 0 || body + size > d.size()) size = static_cast<std::uint32_t>(d.size() - body);
            // The format chunk has to come before the data; otherwise there is nothing to divide
            // by.
            if (byteRate == 0) return false;
            seconds = static_cast<double>(size) / static_cast<double>(byteRate);
            return true;
        }
        // Chunks are padded to even length, so a 5-byte body is stepped over as 6.
        pos = body + size + (size & 1u);
    }
    return false;
}

bool OggVorbisDuration(const std::vector<unsigned char>& d, double& seconds) {
    // The minimum size also keeps the subtraction of 27 in the backward scan from wrapping below
    // zero.
    if (d.size() < 58 || std::memcmp(d.data(), "OggS", 4) != 0) return false;
    const std::size_t segments = d[26];
    // The segment table follows the 27-byte page header, one byte per segment, so with one segment
    // the first packet starts at 28.
    const std::size_t packet = 27 + segments;
    if (packet + 16 > d.size() || d[packet] != 1 || std::memcmp(d.data() + packet + 1, "vorbis", 6) != 0) return false;
    const std::uint32_t rate = Le32(d.data() + packet + 12);
    if (rate == 0) return false;
    // The last page with a granule position holds the total sample count.
    for (std::size_t i = d.size() - 27 + 1; i-- > 0;) {
        // Scanning from the end makes the first match the last page; the start leaves 27 bytes,
        // enough for every header byte read here.
        if (d[i] != 'O' || std::memcmp(d.data() + i, "OggS", 4) != 0 || d[i + 4] != 0) continue;
        std::uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = (granule << 8) | d[i + 6 + static_cast<std::size_t>(b)];
        // All bits set means no packet ends on this page, so an earlier page must supply the
        // count.
        if (granule == UINT64_MAX) continue;
        seconds = static_cast<double>(granule) / static_cast<double>(rate);
        return true;
    }
    return false;
}

// Any other format libsndfile reads (FLAC, MP3, Opus...): the player's own songs.
bool DecoderDuration(const std::string& path, double& seconds) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return false;
    sf_close(f);
    if (info.samplerate <= 0 || info.frames <= 0) return false;
    seconds = static_cast<double>(info.frames) / info.samplerate;
    return true;
}

} // namespace

// The file is read in one call: a level's music is megabytes, which a character at a time took
// milliseconds of the frame that starts the music.
bool AudioFileInfo::ReadDuration(const std::string& path, double& seconds) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which must not become a huge vector size.
    if (size < 0) return false;
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;
    return WavDuration(data, seconds) || OggVorbisDuration(data, seconds) || DecoderDuration(path, seconds);
}

} // namespace engine
