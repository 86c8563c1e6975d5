/*
 * Routes each component into the list of its kind when it is enabled and out of it when it is
 * disabled. Both paths ask KindOf, so a component leaves the list it entered, and one of kind
 * kNone enters no list.
 */
#include "engine/graphics/DrawLists.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

DrawLists::Kind DrawLists::KindOf(const Component& c) {
    // Every instance of a registered type has the same kind: worked out once per type.
    const TypeInfo* type = c.typeInfo();
    // A negative drawKind means not worked out yet. As kNone is 0, a type that draws nothing is
    // remembered too and skips the casts next time.
    if (type && type->drawKind >= 0) return static_cast<Kind>(type->drawKind);
    Kind kind = kNone;
    // The casts match derived classes as well, and the first match decides.
    if (dynamic_cast<const MeshRenderer*>(&c))
        kind = kMesh;
    else if (dynamic_cast<const SpriteRenderer*>(&c))
        kind = kSprite;
    else if (dynamic_cast<const Light*>(&c))
        kind = kLight;
    else if (dynamic_cast<const RenderSettings*>(&c))
        kind = kSettings;
    else if (dynamic_cast<const Camera*>(&c))
        kind = kCamera;
    else if (dynamic_cast<const Canvas*>(&c))
        kind = kCanvas;
    if (type) type->drawKind = kind;
    return kind;
}

void DrawLists::Enabled(Component* c) {
    if (const Kind kind = KindOf(*c); kind != kNone) of(kind).Add(c);
}

void DrawLists::Disabled(Component* c) {
    if (const Kind kind = KindOf(*c); kind != kNone) of(kind).Remove(c);
}

} // namespace engine
