#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace icons {

// A small deflate compressor: greedy LZ77 matches over a 32 KiB window, coded in one block with the
// fixed Huffman tables. Icons are mostly runs of clear pixels, which this shrinks well enough.
class Deflate {
public:
    // Raw deflate data (no zlib header); the same input always gives the same bytes.
    static std::vector<std::uint8_t> Compress(const std::uint8_t* data, std::size_t size);
    // The zlib stream a PNG stores: header, deflate data, Adler-32.
    static std::vector<std::uint8_t> ZlibCompress(const std::uint8_t* data, std::size_t size);
};

} // namespace icons
