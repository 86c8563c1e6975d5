#pragma once
#include <string>
#include <string_view>

namespace platform {

// Turns a text in logical order into what a left-to-right text renderer must draw: Arabic
// letters in their joined presentation forms, in visual order, without diacritics, digits as
// Arabic-Indic digits. Line breaks stay where they are, each line reordered on its own; wrapping
// a shaped line is left to the renderer, which fills a right-to-left line from its right end.
// UTF-8 in and out.
class ArabicShaper {
public:
    virtual ~ArabicShaper() = default;
    virtual std::string Shape(std::string_view logicalText) const = 0;
};

} // namespace platform
