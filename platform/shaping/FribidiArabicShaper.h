#pragma once
#include "platform/shaping/ArabicShaper.h"

namespace platform {

// Shaping with FriBidi, line by line: the lines of a text keep their order and each is put in
// visual order on its own. A text without Arabic letters is returned unchanged.
class FribidiArabicShaper : public ArabicShaper {
public:
    std::string Shape(std::string_view logicalText) const override;

private:
    std::string ShapeLine(std::string_view logicalText) const;
};

} // namespace platform
