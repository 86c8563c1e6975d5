#pragma once
#include <array>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {

// The popups the game flow creates at run time. Each is an object template under
// "Prefabs/Menues/" in a portrait and a landscape form ("Prefabs/Menues/PauseMenu-Portrait").
// "Menues" is the shipped folder's name, which scenes and templates refer to; it stays.
class PopupCatalogue {
public:
    enum class Popup {
        PauseMenu,
        LowCoins,
        Sure,
        CharacterSelection,
        Options,
        LevelLocked,
        Loading,
        LevelComplete,
        LevelFail,
        TryAgain,
        Calibration,
        SaveFailed,
    };
    static constexpr std::array<Popup, 12> kAll = {
        Popup::PauseMenu, Popup::LowCoins,    Popup::Sure,        Popup::CharacterSelection,
        Popup::Options,   Popup::LevelLocked, Popup::Loading,     Popup::LevelComplete,
        Popup::LevelFail, Popup::TryAgain,    Popup::Calibration, Popup::SaveFailed};

    static std::string TemplatePath(Popup popup, bool portrait);
    // A new root object with the template's own placement; null when the template cannot be
    // made (the loader has logged the file and the reason).
    static engine::GameObject* Open(engine::Engine& world, Popup popup, bool portrait);
};

} // namespace game
