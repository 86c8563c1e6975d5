#pragma once
#include "platform/shaping/ArabicShaper.h"

namespace platform {

// Shaping with FriBidi. A text without Arabic letters is returned unchanged.
class FribidiArabicShaper : public ArabicShaper {
public:
    std::string Shape(std::string_view logicalText) const override;
};

} // namespace platform
