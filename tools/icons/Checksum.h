#pragma once
#include <cstddef>
#include <cstdint>

namespace icons {

// The two checksums a PNG carries: CRC-32 over each chunk, Adler-32 over the zlib stream.
class Checksum {
public:
    // Continue a running CRC by passing the previous result; start from 0.
    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t previous = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
};

} // namespace icons
