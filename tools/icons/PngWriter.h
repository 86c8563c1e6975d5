#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/icons/RgbaImage.h"

namespace icons {

// Encodes 8-bit RGBA PNGs without outside libraries. Each row gets the filter that leaves the
// smallest residue, then the lot is deflated; equal pixels give equal bytes.
class PngWriter {
public:
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // Throws std::runtime_error naming the path when it cannot be written.
    static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

} // namespace icons
