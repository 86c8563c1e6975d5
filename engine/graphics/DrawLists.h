#pragma once
#include <array>
#include <cstddef>

#include "engine/graphics/DrawList.h"

namespace engine {

class Component;

// What the render and interface systems read each frame, kept as components are enabled and
// disabled: mesh and sprite renderers, lights, render settings, cameras and canvases, each in
// scene order (which is the order a walk of the scene would meet them in).
class DrawLists {
public:
    enum Kind : signed char { kNone, kMesh, kSprite, kLight, kSettings, kCamera, kCanvas, kKinds };

    // Called by the engine as a component's OnEnable and OnDisable run.
    void Enabled(Component* c);
    void Disabled(Component* c);
    DrawList& of(Kind kind) { return lists_[static_cast<std::size_t>(kind)]; }

private:
    static Kind KindOf(const Component& c);
    std::array<DrawList, kKinds> lists_;
};

} // namespace engine
