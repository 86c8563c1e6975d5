/*
 * Copies the window's orientation into the game flow; a square window counts as portrait, because
 * equal sides pass the comparison.
 */
#include "app/WindowShape.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/flow/GameManager.h"

namespace app {

void WindowShape::Apply(engine::Engine& world) {
    const engine::Application& app = world.application();
    if (auto* flow = world.FindObjectOfType<game::GameManager>())
        flow->isPortrait = app.screenHeight() >= app.screenWidth();
}

} // namespace app
