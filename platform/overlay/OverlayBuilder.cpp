/*
 * Builds overlay UI as engine objects: Canvas makes the root, Panel adds a coloured rectangle
 * under a parent, and Label adds text that fills its parent less a margin. Button combines the
 * last two and puts the engine's Button component on the panel object.
 */
#include "platform/overlay/OverlayBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace platform {

engine::GameObject* OverlayBuilder::Canvas(engine::Engine& engine, const std::string& name) {
    engine::GameObject* root = engine.CreateGameObject(name);
    engine.DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    root->AddComponent<engine::RectTransform>();
    return root;
}

engine::GameObject* OverlayBuilder::Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 offset,
                                          engine::Vector2 size, engine::Color color, float cornerRadius) {
    engine::GameObject* g = parent.engine().CreateGameObject(name, &parent.transform());
    auto* rt = g->AddComponent<engine::RectTransform>();
    // A width or height of zero or less asks for a panel that covers its parent, and offset is
    // then ignored; {300, 0} stretches both ways, too.
    if (size.x <= 0 || size.y <= 0) {
        // Stretched over the parent.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
    } else {
        rt->sizeDelta = size;
        rt->anchoredPosition = offset;
    }
    auto* image = g->AddComponent<engine::UiImage>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return g;
}

engine::Text* OverlayBuilder::Label(engine::GameObject& parent, const std::string& text, float fontSize,
                                    engine::Color color) {
    engine::GameObject* g = parent.engine().CreateGameObject("Label", &parent.transform());
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With the anchors at the parent's corners sizeDelta is relative to its size, so the text gets
    // a margin: 300 by 80 leaves 276 by 68.
    rt->sizeDelta = {-24, -12};
    auto* label = g->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

engine::Button* OverlayBuilder::Button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                       engine::Vector2 offset, engine::Vector2 size, engine::Color color) {
    // Half the height as corner radius gives round ends, e.g. 40 for a height of 80.
    engine::GameObject* g = Panel(parent, name, offset, size, color, size.y * 0.5f);
    Label(*g, caption, 40, {1, 1, 1, 1});
    return g->AddComponent<engine::Button>();
}

} // namespace platform
