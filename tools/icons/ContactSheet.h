#pragma once
#include <vector>

#include "tools/icons/RgbaImage.h"

namespace icons {

// A review picture of a whole set: on a dark panel and a light one, tinted in several colours the way
// the UI tints sprites, inside round buttons, and shrunk to the size of a small tab icon.
class ContactSheet {
public:
    static RgbaImage Build(const std::vector<RgbaImage>& icons);
};

} // namespace icons
