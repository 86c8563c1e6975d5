/*
 * Fills the type registry with the engine's component classes, each tied to the string a scene
 * file gives as a component's "type". Plain components go through AddBound, while a component with
 * a registered base goes through AddBoundDerived, which also names that base. A base stands above
 * the types derived from it throughout the list.
 */
#include "engine/EngineTypes.h"

#include <string>

#include "engine/core/BoundType.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
void RegisterEngineTypes(TypeRegistry& types) {
    // Physics
    AddBound<Collider>(types, "Collider");
    // The base is the second template argument, and Collider is already registered on the line
    // above.
    AddBoundDerived<BoxCollider, Collider>(types, "BoxCollider");
    AddBound<Rigidbody>(types, "Rigidbody");

    // Drawing: meshes, sprites, the light, the camera
    AddBound<MeshRenderer>(types, "MeshRenderer");
    AddBound<SpriteRenderer>(types, "SpriteRenderer");
    AddBound<Light>(types, "Light");
    AddBound<Camera>(types, "Camera");

    // Sound
    AddBound<AudioSource>(types, "AudioSource");
    AddBound<AudioListener>(types, "AudioListener");

    // Interface: layout, canvases, images and texts, buttons, tap areas, scroll strips
    AddBound<RectTransform>(types, "RectTransform");
    AddBound<Canvas>(types, "Canvas");
    AddBound<Graphic>(types, "Graphic");
    // The scene name differs from the class here: files say "Image" for UiImage, so renaming the
    // string would break existing scenes.
    AddBoundDerived<UiImage, Graphic>(types, "Image");
    AddBoundDerived<Text, Graphic>(types, "Text");
    AddBound<Button>(types, "Button");
    AddBoundDerived<TapArea, Graphic>(types, "TapArea");
    AddBound<ScrollRect>(types, "ScrollRect");

    // The scene's fog, sky and ambient light
    AddBound<RenderSettings>(types, "RenderSettings");
}

} // namespace engine
