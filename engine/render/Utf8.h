#pragma once
#include <string_view>
#include <vector>

namespace engine {

// Decodes UTF-8 into code points; malformed bytes become U+FFFD so bad text still shows.
class Utf8 {
public:
    static void Decode(std::string_view text, std::vector<char32_t>& out);
};

} // namespace engine
