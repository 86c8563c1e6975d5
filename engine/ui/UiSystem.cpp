/*
 * Turns pointer events into calls on scene objects. Each event finds the record of its pointer id;
 * a down event hit-tests the canvases from the top and stores what was pressed, which button may
 * fire and what could be dragged. Later moves and the release work from that record, not from what
 * lies under the pointer, except that a button press needs a second hit test. A press ends either
 * as a drag or as a possible button press, not both.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/DrawLists.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Compared with window pixels, before any canvas scaling, and strictly: a move of (6, 8) is
// exactly 10 long and does not yet start a drag.
constexpr float kDragThresholdPixels = 10.0f;

bool IsTarget(const GameObject& g) {
    for (const auto& c : g.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
    }
    return false;
}

// Depth first in child order, which is also the drawing order: later hits are on top.
void FindTopmost(GameObject& g, const Vector2& p, GameObject*& best) {
    // An inactive object hides its whole subtree, whereas one that is merely no target, or lies
    // outside the point, still lets its children be hit.
    if (!g.activeInHierarchy()) return;
    if (auto* rt = g.GetComponent<RectTransform>(); rt && IsTarget(g) && rt->rect().Contains(p)) best = &g;
    for (Transform* child : g.transform().children()) FindTopmost(child->gameObject(), p, best);
}

// Calls fn on each active handler of that kind on this one object. The loop goes by index and
// rereads the size, so a handler that adds a component does not leave it with a stale iterator.
template <class Handler, class Fn>
bool CallOn(GameObject& g, Fn fn) {
    bool any = false;
    for (size_t i = 0; i < g.components().size(); ++i) {
        Component* c = g.components()[i].get();
        if (auto* h = dynamic_cast<Handler*>(c); h && c->isActiveAndEnabled()) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

// The first object from g upwards with a handler of that kind.
template <class Handler>
GameObject* FindHandlerUpwards(GameObject* g) {
    // The search begins at g itself and passes over handlers that are inactive or disabled.
    for (; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        for (const auto& c : g->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return g;
    return nullptr;
}

} // namespace

void UiSystem::CollectCanvases(Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (Component* comp : engine.drawLists().of(DrawLists::kCanvas).Settle()) {
        if (!comp || !comp->isActiveAndEnabled()) continue;
        GameObject& o = comp->gameObject();
        // The first canvas of an object stands for it; a canvas inside another one is drawn as
        // part of it.
        if (o.isDestroyQueued() || o.GetComponent<Canvas>() != comp) continue;
        bool nested = false;
        for (Transform* p = o.transform().parent(); p && !nested; p = p->parent())
            nested = p->gameObject().GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(static_cast<Canvas*>(comp));
    }
    // By sorting order, equal ones in scene order; an insertion sort, which needs no room.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

GameObject* UiSystem::HitTest(const Vector2& pixels, Canvas** canvasOut) const {
    CollectCanvases(engine_, canvases_);
    // The list runs from bottom to top, so walking it backwards asks the topmost canvas first; a
    // canvas without a hit lets the point through to the one below. On a miss canvasOut stays
    // untouched, so callers set it beforehand.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        GameObject* best = nullptr;
        FindTopmost((*it)->gameObject(), (*it)->ScreenToCanvas(pixels), best);
        if (best) {
            if (canvasOut) *canvasOut = *it;
            return best;
        }
    }
    return nullptr;
}

// Finds the record for a pointer id or adds one. The reference is good only until another new id
// grows the vector.
UiSystem::PointerState& UiSystem::StateFor(int id) {
    for (auto& s : pointers_)
        if (s.id == id) return s;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiSystem::ProcessInput() {
    const auto& events = engine_.input().pointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        // What the event calls may ask when it happened (a tap applied at its own moment).
        const Input::PressScope press(engine_.input(), events[i].age);
        Handle(events[i]);
    }
}

void UiSystem::Handle(const PointerEvent& e) {
    PointerState& s = StateFor(e.pointerId);
    Canvas* canvas = nullptr;
    PointerEventData data;
    data.pointerId = e.pointerId;

    if (e.phase == PointerPhase::Down) {
        GameObject* hit = HitTest(e.position, &canvas);
        // Clearing the whole record drops whatever the previous press left, which is why the id is
        // written again.
        s = PointerState{};
        s.id = e.pointerId;
        s.down = true;
        s.start = s.last = e.position;
        s.pressed = hit;
        s.canvas = canvas;
        // A press on nothing still counts as down, but with no targets its later events reach no
        // handler.
        if (!hit) return;
        data.position = canvas->ScreenToCanvas(e.position);
        // These handlers run before the button and drag lookups below, so those see the state the
        // handlers leave.
        if (GameObject* h = FindHandlerUpwards<IPointerDownHandler>(hit))
            CallOn<IPointerDownHandler>(*h, [&](IPointerDownHandler& x) { x.OnPointerDown(data); });
        for (GameObject* g = hit; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
            if (auto* b = g->GetComponent<Button>(); b && b->isActiveAndEnabled()) {
                // The nearest active button ends the climb even when it is not interactable, so
                // its press does not pass to a button further up.
                if (b->interactable) s.button = b;
                break;
            }
        }
        s.dragTarget = FindHandlerUpwards<IDragHandler>(hit);
        return;
    }

    if (!s.down) return;
    canvas = s.canvas.Get();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    data.position = canvas ? canvas->ScreenToCanvas(e.position) : e.position;
    // Pixels become canvas units and y changes sign: at scale 2 a move of (20, 10) pixels gives
    // (10, -5).
    data.delta = Vector2((e.position.x - s.last.x) / scale, -(e.position.y - s.last.y) / scale);

    if (e.phase == PointerPhase::Move) {
        if (s.dragTarget && !s.dragging && glm::length(e.position - s.start) > kDragThresholdPixels) {
            s.dragging = true;
            // Once the press is a drag, its release must not fire the button it began on.
            s.button = nullptr;
            // The drag starts from where the pointer went down.
            data.delta = Vector2((e.position.x - s.start.x) / scale, -(e.position.y - s.start.y) / scale);
            if (GameObject* g = FindHandlerUpwards<IBeginDragHandler>(s.dragTarget.Get()))
                CallOn<IBeginDragHandler>(*g, [&](IBeginDragHandler& x) { x.OnBeginDrag(data); });
        }
        // The move that crosses the threshold reaches this line too, so the content gets the full
        // distance from the start at once.
        if (s.dragging && s.dragTarget) CallOn<IDragHandler>(*s.dragTarget, [&](IDragHandler& x) { x.OnDrag(data); });
        s.last = e.position;
        return;
    }

    // Up.
    s.down = false;
    // A finished drag returns early: neither the pointer up handlers nor the button run after it.
    if (s.dragging) {
        s.dragging = false;
        if (GameObject* g = s.dragTarget.Get() ? FindHandlerUpwards<IEndDragHandler>(s.dragTarget.Get()) : nullptr)
            CallOn<IEndDragHandler>(*g, [&](IEndDragHandler& x) { x.OnEndDrag(data); });
        return;
    }
    // The search starts from the object that was pressed, wherever the pointer is now.
    if (GameObject* pressed = s.pressed.Get())
        if (GameObject* h = FindHandlerUpwards<IPointerUpHandler>(pressed))
            CallOn<IPointerUpHandler>(*h, [&](IPointerUpHandler& x) { x.OnPointerUp(data); });
    if (Button* b = s.button.Get()) {
        GameObject* hit = HitTest(e.position);
        // Climbing from the new hit lets a release on a child of the button, such as its caption,
        // count as a release on the button.
        for (GameObject* g = hit; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
            if (g == &b->gameObject()) {
                b->Press();
                break;
            }
    }
}

} // namespace engine
