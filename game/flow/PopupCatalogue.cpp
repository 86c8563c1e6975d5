/*
 * Maps a popup and an orientation to a template path, and builds the popup from it. Open gets the
 * path from TemplatePath, loads the template through the engine's resources and instantiates it.
 */
#include "game/flow/PopupCatalogue.h"

#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"

namespace game {

namespace {
// The names are parts of resource paths, so they must match the template names exactly. The empty
// string is reached only by a value outside the enum.
const char* Name(PopupCatalogue::Popup popup) {
    using P = PopupCatalogue::Popup;
    switch (popup) {
    case P::PauseMenu: return "PauseMenu";
    case P::LowCoins: return "LowCoins";
    case P::Sure: return "Sure";
    case P::CharacterSelection: return "CharacterSelection";
    case P::Options: return "Options";
    case P::LevelLocked: return "LevelLocked";
    case P::Loading: return "Loading";
    case P::LevelComplete: return "LevelComplete";
    case P::LevelFail: return "LevelFail";
    case P::TryAgain: return "TryAgain";
    case P::Calibration: return "Calibration";
    case P::SaveFailed: return "SaveFailed";
    }
    return "";
}
} // namespace

// LowCoins with portrait true gives "Prefabs/Menues/LowCoins-Portrait".
std::string PopupCatalogue::TemplatePath(Popup popup, bool portrait) {
    return std::string("Prefabs/Menues/") + Name(popup) + (portrait ? "-Portrait" : "-Landscape");
}

engine::GameObject* PopupCatalogue::Open(engine::Engine& world, Popup popup, bool portrait) {
    engine::TemplatePtr made = world.resources().LoadTemplate(TemplatePath(popup, portrait));
    return made ? world.Instantiate(made) : nullptr;
}

} // namespace game
