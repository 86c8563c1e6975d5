#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// UTF-8 text in its rectangle; Arabic arrives already shaped for display, in visual order (a
// right-to-left line wraps from its right end, see Font).
class Text : public Graphic {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    static void Bind(TypeBuilder<Text>& type);

    std::string text;
    float fontSize = 32;
    // With bestFit the text shrinks from fontSize down to minFontSize until it fits its
    // rectangle (wrapped, when wrap is set, without cutting a word in two).
    bool bestFit = false;
    float minFontSize = 16;
    // Best-fit texts with the same group number (above 0) on screen take the smallest size any of
    // them needs, so the lines of a paragraph or the captions of a column match.
    int fitGroup = 0;
    bool bold = false;
    // An outline round the glyphs, outlineWidth canvas units wide, for text over a busy or bright
    // background; none while the colour is clear or the width is 0.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    Text() { raycastTarget = false; }
};

} // namespace engine
