#pragma once
#include <gtest/gtest.h>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gametest {

// Where a text spills out of its box at the size it is drawn at, or off the screen; "" when it
// fits.
inline std::string TextOverflow(engine::Font& font, const engine::Text& text, const engine::Application& app) {
    auto* rect = text.gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect->canvas();
    const engine::UiBox box = canvas->CanvasToScreen(rect->rect());
    const engine::UiRect r{box.x, box.y, box.width, box.height};
    const float scale = canvas->scaleFactor();
    const float size = text.bestFit ? static_cast<float>(font.FitPixelSize(text.text, text.fontSize * scale,
                                                                           text.minFontSize * scale, r, text.wrap))
                                    : text.fontSize * scale;
    const glm::vec2 need = font.Measure(text.text, size, text.wrap ? r.width : 0.0f);
    std::string what;
    if (need.x > r.width + 0.5f || need.y > r.height + 0.5f)
        what = "needs " + std::to_string(need.x) + "x" + std::to_string(need.y) + " in " + std::to_string(r.width) +
               "x" + std::to_string(r.height);
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > app.screenWidth() + 0.5f ||
        r.y + r.height > app.screenHeight() + 0.5f)
        what += " off the screen";
    return what;
}

// Expects every text under `screen` that shows words to fit its box; `where` names the screen,
// form and language in the failure. Returns how many texts were checked.
inline int ExpectEveryTextFits(engine::GameObject& screen, engine::Font& regular, engine::Font* bold,
                               const engine::Application& app, const std::string& where) {
    int checked = 0;
    for (engine::Text* text : screen.GetComponentsInChildren<engine::Text>()) {
        if (text->text.empty()) continue;
        EXPECT_EQ(TextOverflow(text->bold && bold ? *bold : regular, *text, app), "")
            << where << ": " << text->gameObject().name() << " \"" << text->text << "\"";
        ++checked;
    }
    return checked;
}

} // namespace gametest
