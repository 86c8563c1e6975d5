#pragma once
#include <cstddef>
#include <string_view>

namespace game {

// Checks on UTF-8 text that comes from outside the game (the remote settings document).
class Utf8Text {
public:
    // True when the whole text is well-formed UTF-8 (no overlong forms, surrogates or values
    // past U+10FFFF).
    static bool IsValid(std::string_view text);
    // The bytes of the first character: 0 for an empty text, 1 for a byte that starts no valid
    // sequence (it decodes to one replacement character), else the length of its sequence.
    static std::size_t FirstCharacterLength(std::string_view text);
};

} // namespace game
