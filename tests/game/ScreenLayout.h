/*
 * Takes a snapshot of the interface: construction collects the canvases and walks each object tree
 * parent first, appending an entry per visible image or text to one list. The index queries and
 * the text sizing run over that list, so its order and boxes date from construction, and a changed
 * interface needs a new instance. Entries point at live engine objects, which must still exist
 * when a query runs. The static helpers for boxes and paths need no snapshot.
 */
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace gametest {

// What the player sees of the interface, in drawing order, as the renderer walks it: every shown
// image and text with its rectangle in window pixels (y down).
class ScreenLayout {
public:
    struct Drawn {
        engine::GameObject* object = nullptr;
        engine::UiBox box; // window pixels, y down
        // Null for an image entry, which is how the text sizing tells the two kinds apart.
        const engine::Text* text = nullptr;
        float alpha = 0;
    };

    explicit ScreenLayout(engine::Engine& world) {
        std::vector<engine::Canvas*> canvases;
        engine::UiSystem::CollectCanvases(world, canvases);
        for (engine::Canvas* canvas : canvases) Walk(*canvas, canvas->gameObject());
    }

    const std::vector<Drawn>& drawn() const { return drawn_; }

    // Ignores whether the object is shown; without a RectTransform or a canvas the result is a
    // default box.
    static engine::UiBox OnScreen(const engine::GameObject& object) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        return canvas ? canvas->CanvasToScreen(rect->rect()) : engine::UiBox{};
    }
    // The climb starts at the object itself, so root counts as under root.
    static bool Under(const engine::GameObject& object, const engine::GameObject& root) {
        for (const engine::Transform* t = &object.transform(); t; t = t->parent())
            if (&t->gameObject() == &root) return true;
        return false;
    }
    // The position in drawing order of the first and the last element under root; -1 when none.
    int First(const engine::GameObject& root) const {
        // A lower index is drawn earlier, so Last(a) < First(b) means all of a lies behind b,
        // provided neither is -1.
        for (size_t i = 0; i < drawn_.size(); ++i)
            if (Under(*drawn_[i].object, root)) return static_cast<int>(i);
        return -1;
    }
    int Last(const engine::GameObject& root) const {
        // The test precedes the decrement, so the body sees size-1 down to 0 and an empty list
        // ends at once without the unsigned index wrapping.
        for (size_t i = drawn_.size(); i-- > 0;)
            if (Under(*drawn_[i].object, root)) return static_cast<int>(i);
        return -1;
    }

    // Shared area in square pixels: 100x50 boxes at (0,0) and (90,40) share 10x10, giving 100.
    // Both extents must be positive, since two negative ones would multiply to a false area;
    // touching edges give 0.
    static float Overlap(const engine::UiBox& a, const engine::UiBox& b) {
        const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        return w > 0 && h > 0 ? w * h : 0.0f;
    }
    // Each edge may stick out by up to slack, which absorbs rounding: an inner left edge at -0.4
    // still passes against an outer one at 0.
    static bool Covers(const engine::UiBox& outer, const engine::UiBox& inner, float slack = 0.5f) {
        return outer.x <= inner.x + slack && outer.y <= inner.y + slack &&
               outer.x + outer.width >= inner.x + inner.width - slack &&
               outer.y + outer.height >= inner.y + inner.height - slack;
    }
    // The casts drop fractions, so boxes less than a pixel apart can print alike.
    static std::string Describe(const engine::UiBox& b) {
        return "(" + std::to_string(static_cast<int>(b.x)) + "," + std::to_string(static_cast<int>(b.y)) + " " +
               std::to_string(static_cast<int>(b.width)) + "x" + std::to_string(static_cast<int>(b.height)) + ")";
    }
    static std::string PathOf(const engine::GameObject& object) {
        std::string path = object.name();
        for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }

    // The pixel size each shown text is drawn at: fitted to its box, and a fit group at the smallest
    // size one of its members needs, as the renderer does.
    std::map<const engine::Text*, float> DrawnSizes(engine::Font& regular, engine::Font* bold) const {
        std::map<const engine::Text*, float> sizes;
        std::map<int, float> groups;
        for (const Drawn& d : drawn_) {
            if (!d.text || sizes.count(d.text)) continue;
            const engine::Text& t = *d.text;
            // Walk lists only objects with a RectTransform, so that lookup succeeds. The scale
            // brings font sizes into the window pixels the box already uses.
            const float scale = d.object->GetComponent<engine::RectTransform>()->canvas()->scaleFactor();
            engine::Font& font = t.bold && bold ? *bold : regular;
            const engine::UiRect r{d.box.x, d.box.y, d.box.width, d.box.height};
            const float size = t.bestFit ? static_cast<float>(font.FitPixelSize(t.text, t.fontSize * scale,
                                                                                t.minFontSize * scale, r, t.wrap))
                                         : t.fontSize * scale;
            sizes[&t] = size;
            if (t.bestFit && t.fitGroup > 0) {
                // emplace keeps an existing entry, so the group holds its minimum: sizes 30, 24,
                // 28 leave 24.
                auto [it, added] = groups.emplace(t.fitGroup, size);
                if (!added && size < it->second) it->second = size;
            }
        }
        // A second pass is needed because the minimum is known only once every member is measured.
        // Texts with a fitGroup of 0 or less keep their own size.
        for (auto& [text, size] : sizes)
            if (text->bestFit && text->fitGroup > 0) size = groups[text->fitGroup];
        return sizes;
    }

private:
    void Walk(engine::Canvas& canvas, engine::GameObject& object) {
        // An inactive object ends the descent, so its whole subtree stays out of the list.
        if (!object.activeInHierarchy()) return;
        if (auto* rect = object.GetComponent<engine::RectTransform>()) {
            const engine::UiBox box = canvas.CanvasToScreen(rect->rect());
            for (const auto& c : object.components()) {
                if (!c->isActiveAndEnabled()) continue;
                // The alpha is the component's own colour alone; fully transparent elements are
                // left out.
                if (auto* image = dynamic_cast<engine::UiImage*>(c.get()); image && image->color.a > 0)
                    drawn_.push_back({&object, box, nullptr, image->color.a});
                else if (auto* text = dynamic_cast<engine::Text*>(c.get());
                         text && !text->text.empty() && text->color.a > 0)
                    drawn_.push_back({&object, box, text, text->color.a});
            }
        }
        // Children follow their parent's components and run even when the parent has no
        // RectTransform.
        for (engine::Transform* child : object.transform().children()) Walk(canvas, child->gameObject());
    }

    std::vector<Drawn> drawn_;
};

} // namespace gametest
