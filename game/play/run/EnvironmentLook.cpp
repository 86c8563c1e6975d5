/*
 * Repaints a level in its second colours when the second environment is both chosen and owned.
 * Start sets the fog, sky, light and camera colours and sends each root object through Recolour,
 * which swaps mesh colours by the paired lists meshFrom and meshTo. Start sets applied_ only after
 * its checks pass, and Recolour does nothing without it, so a track created later in a level with
 * the first look keeps its colours.
 */
#include "game/play/run/EnvironmentLook.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"

namespace game {

int EnvironmentLook::chosenEnvironment = 0;

bool EnvironmentLook::SecondChosen() {
    UserPrefs* prefs = Toolbox::Prefs();
    return chosenEnvironment == 1 && prefs && prefs->environmentsUnlocked[1] == 1;
}

void EnvironmentLook::Start() {
    if (!SecondChosen()) return;
    // Recolour uses an index found in meshFrom to read meshTo, so the lists must be equally long.
    if (meshFrom.size() != meshTo.size()) {
        engine::Log::Error("EnvironmentLook: " + std::to_string(meshFrom.size()) + " colours for " +
                           std::to_string(meshTo.size()) + "; the level keeps its first look");
        return;
    }
    applied_ = true;
    for (const auto& object : engine().objects()) {
        // Roots only, as Recolour goes down to the children itself. Visiting a child twice could
        // map it twice: with pairs A to B and B to C, an A would end up as C.
        if (object->isDestroyQueued() || object->transform().parent()) continue;
        Recolour(*object);
        for (auto* settings : object->GetComponents<engine::RenderSettings>()) {
            settings->fogColor = fogColor;
            settings->skyTop = skyTop;
            settings->skyHorizon = skyHorizon;
            settings->skyBottom = skyBottom;
            settings->ambient = ambient;
        }
        for (auto* light : object->GetComponents<engine::Light>()) light->color = lightColor;
    }
    // Cameras are looked for on every object, since one may hang below a parent.
    for (const auto& object : engine().objects())
        for (auto* camera : object->GetComponents<engine::Camera>()) camera->backgroundColor = cameraBackground;
}

void EnvironmentLook::Recolour(engine::GameObject& root) const {
    if (!applied_) return;
    // The cube wears the character the player chose, whatever the environment.
    if (root.tag() == "PlayerCube") return;
    const auto look = [this](engine::Color& c) {
        const auto it = std::find(meshFrom.begin(), meshFrom.end(), c);
        // The first matching entry wins; a colour that is not listed stays as it is.
        if (it != meshFrom.end()) c = meshTo[static_cast<size_t>(it - meshFrom.begin())];
    };
    for (auto* mesh : root.GetComponents<engine::MeshRenderer>()) {
        look(mesh->color);
        look(mesh->emission);
    }
    for (engine::Transform* child : root.transform().children()) Recolour(child->gameObject());
}

void EnvironmentLook::Bind(engine::TypeBuilder<EnvironmentLook>& type) {
    using E = EnvironmentLook;
    // The choice is static and outlives the component, so its reset to 0 is registered separately.
    engine::StaticResets::Add(&E::ResetStatics);
    type.Field("meshFrom", &E::meshFrom)
        .Field("meshTo", &E::meshTo)
        .Field("fogColor", &E::fogColor)
        .Field("skyTop", &E::skyTop)
        .Field("skyHorizon", &E::skyHorizon)
        .Field("skyBottom", &E::skyBottom)
        .Field("ambient", &E::ambient)
        .Field("lightColor", &E::lightColor)
        .Field("cameraBackground", &E::cameraBackground);
}

} // namespace game
