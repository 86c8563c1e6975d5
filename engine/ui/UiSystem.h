#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Canvas;
class Button;
class GameObject;
struct PointerEvent;

// Routes pointer and touch events to the topmost hit element: pointer down handlers, button
// presses (down and up on the same button), and drags to scroll strips.
class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    void ProcessInput();

    // Active, enabled canvases from bottom to top.
    static void CollectCanvases(Engine& engine, std::vector<Canvas*>& out);
    // The topmost raycast target under a point in window pixels; null when none.
    GameObject* HitTest(const Vector2& pixels, Canvas** canvasOut = nullptr) const;

    // Right-to-left screens: every canvas is laid out mirrored left to right (RectTransform),
    // start and end alignments swap, directional images turn round and horizontal fills start at
    // the right. Turning it off gives back the left-to-right layout exactly: nothing is stored.
    void SetRightToLeft(bool on) { rightToLeft_ = on; }
    bool rightToLeft() const { return rightToLeft_; }
    // Digits of every text drawn as Arabic-Indic digits, so one screen never mixes two styles;
    // the texts themselves keep the digits they were given.
    void SetArabicIndicDigits(bool on) { arabicIndicDigits_ = on; }
    bool arabicIndicDigits() const { return arabicIndicDigits_; }

private:
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        Vector2 start{0, 0};
        Vector2 last{0, 0};
        Ref<GameObject> pressed;
        Ref<Button> button;
        Ref<GameObject> dragTarget;
        Ref<Canvas> canvas;
    };
    void Handle(const PointerEvent& e);
    PointerState& StateFor(int id);

    Engine& engine_;
    std::vector<PointerState> pointers_;
    mutable std::vector<Canvas*> canvases_;
    bool rightToLeft_ = false;
    bool arabicIndicDigits_ = false;
};

} // namespace engine
