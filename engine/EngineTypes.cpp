#include "engine/EngineTypes.h"

#include <string>

#include "engine/core/TypeBuilder.h"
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
namespace {

// Registers T under the name scene files use; its fields and methods are bound in its own file.
template <class T>
void Add(TypeRegistry& types, std::string name) {
    TypeBuilder<T> type = types.Register<T>(std::move(name));
    T::Bind(type);
}

// The same for a type whose fields and methods include those of Base.
template <class T, class Base>
void AddDerived(TypeRegistry& types, std::string name) {
    TypeBuilder<T> type = types.RegisterDerived<T, Base>(std::move(name));
    T::Bind(type);
}

} // namespace

void RegisterEngineTypes(TypeRegistry& types) {
    // Physics
    Add<Collider>(types, "Collider");
    AddDerived<BoxCollider, Collider>(types, "BoxCollider");
    Add<Rigidbody>(types, "Rigidbody");

    // Drawing: meshes, sprites, the light, the camera
    Add<MeshRenderer>(types, "MeshRenderer");
    Add<SpriteRenderer>(types, "SpriteRenderer");
    Add<Light>(types, "Light");
    Add<Camera>(types, "Camera");

    // Sound
    Add<AudioSource>(types, "AudioSource");
    Add<AudioListener>(types, "AudioListener");

    // Interface: layout, canvases, images and texts, buttons, tap areas, scroll strips
    Add<RectTransform>(types, "RectTransform");
    Add<Canvas>(types, "Canvas");
    Add<Graphic>(types, "Graphic");
    AddDerived<UiImage, Graphic>(types, "Image");
    AddDerived<Text, Graphic>(types, "Text");
    Add<Button>(types, "Button");
    AddDerived<TapArea, Graphic>(types, "TapArea");
    Add<ScrollRect>(types, "ScrollRect");

    // The scene's fog, sky and ambient light
    Add<RenderSettings>(types, "RenderSettings");
}

} // namespace engine
