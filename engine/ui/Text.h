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

// UTF-8 text in its rectangle; Arabic arrives already shaped for display.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    Text() { raycastTarget = false; }
};

} // namespace engine
