/*
 * Drives the running game through its menu pages, popups and levels and saves the rendered pixels
 * after each stop. Run does portrait first, then landscape, and goes through the languages within
 * each. OpenMenu and OpenLevel write the language into the preferences and load a scene, Step runs
 * frames until it has settled, and Save stores the picture. names_ collects each screen name once,
 * and WriteIndex rebuilds the file names from it, so its name pattern must stay the same as the
 * one in Save.
 */
#include "app/Gallery.h"

#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "app/Backends.h"
#include "app/WindowShape.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UserPrefs.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/menus/MenuHandler.h"

namespace app {

namespace {

// The position is the number written to UserPrefs::language and the index Save uses for the file
// name; LevelScreens relies on English being 0.
const char* const kLanguages[] = {"en", "fr", "nl", "es", "ar"};
// Must equal the length of kLanguages: Run counts up to it, while WriteIndex walks the array
// itself.
constexpr int kLanguageCount = 5;

using MenuAction = void (game::MainMenuEventListner::*)();

// The main menu's pages, each brought up by its own operation.
const std::pair<const char*, MenuAction> kMenuPages[] = {
    {"menu-home", &game::MainMenuEventListner::OnPress_Home},
    {"menu-characters", &game::MainMenuEventListner::OnPress_Character},
    {"menu-settings", &game::MainMenuEventListner::OnPress_Settings},
    {"menu-language", &game::MainMenuEventListner::Enable_LanguageMenu},
    {"menu-cubes", &game::MainMenuEventListner::OnPress_Cubes},
    {"menu-gold", &game::MainMenuEventListner::OnPress_Gold},
    {"menu-about", &game::MainMenuEventListner::OnPress_AboutUs},
    {"menu-consent", &game::MainMenuEventListner::Enable_ConsentMenu},
    {"menu-quit", &game::MainMenuEventListner::OnPress_Quit},
    {"menu-novideo", &game::MainMenuEventListner::Enable_NoVideo},
    {"menu-noconnection", &game::MainMenuEventListner::Enable_NoConnection},
};

// The popups the game flow opens over the menu, each by its own operation.
using FlowAction = void (game::GameManager::*)();
// These operations take no argument, which lets MenuScreens call them in one loop; the order here
// is the order of the rows in the index.
const std::pair<const char*, FlowAction> kMenuPopups[] = {
    {"popup-options", &game::GameManager::Instantiate_OptionsMenu},
    {"popup-characterselection", &game::GameManager::Instantiate_SelectCharacterMenu},
    {"popup-levellocked", &game::GameManager::Instantiate_LevelLockedMenu},
    {"popup-lowcoins", &game::GameManager::Instantiate_LowCoins},
};

// The root object made last: the popup just opened.
engine::GameObject* NewestRoot(engine::Engine& world) {
    // Searched from the end of the list. Children are passed over, and so are objects already
    // queued for destruction, so a popup that is closing is not taken for the new one.
    const auto& objects = world.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (!(*it)->transform().parent() && !(*it)->isDestroyQueued()) return it->get();
    return nullptr;
}

} // namespace

Gallery::Gallery(engine::Engine& world, Backends& backends, std::string folder)
    : world_(world), backends_(backends), folder_(std::move(folder)) {}

int Gallery::Run() {
    if (!backends_.window()) {
        engine::Log::Error("--gallery needs a window (a display); none is available");
        return 1;
    }
    std::error_code ec;
    // The error code keeps a failure here from throwing; pictures that cannot be saved afterwards
    // are counted by Save.
    std::filesystem::create_directories(folder_, ec);
    for (const bool portrait : {true, false}) {
        Orient(portrait);
        for (int language = 0; language < kLanguageCount; ++language) {
            MenuScreens(portrait, language);
            LevelScreens(portrait, language);
        }
    }
    WriteIndex();
    engine::Log::Info("Gallery: " + std::to_string(names_.size()) + " screens in " + folder_ + "/index.html" +
                      (failures_ ? ", " + std::to_string(failures_) + " pictures missing" : ""));
    return failures_ ? 1 : 0;
}

void Gallery::Orient(bool portrait) {
    const int width = portrait ? 720 : 1280, height = portrait ? 1280 : 720;
    backends_.window()->SetSize(width, height);
    // The application is told the size directly because Step drops the window events it polls, a
    // resize among them.
    world_.application().SetScreenSize(width, height);
    WindowShape::Apply(world_);
    Step(2);
}

void Gallery::Step(int frames) {
    std::vector<engine::WindowEvent> events;
    for (int i = 0; i < frames; ++i) {
        events.clear();
        backends_.window()->PollEvents(events); // the gallery's own window size stands
        // Each turn sleeps at least a millisecond, so a scene that never finishes parsing holds a
        // frame up for about 30 seconds and not forever.
        for (int waited = 0; world_.sceneManager().IsParsing() && waited < 30000; ++waited) SDL_Delay(1);
        // The step is fixed, so Step(45) is 0.75 s of game time however long the frames take to
        // draw.
        world_.Frame(1.0 / 60);
    }
}

bool Gallery::OpenMenu(int language) {
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    if (!prefs || !flow) return false;
    // The preferences are set before the load, so the menu scene comes up with them already in
    // place.
    prefs->language = language;
    prefs->gdprConsent = 1; // the consent page is pictured on its own
    if (!world_.sceneManager().LoadSceneNow(flow->menuScene)) return false;
    WindowShape::Apply(world_);
    Step(45);
    // MenuScreens uses the listener without a check of its own, so success here has to mean that
    // one exists.
    return world_.FindObjectOfType<game::MainMenuEventListner>() != nullptr;
}

void Gallery::MenuScreens(bool portrait, int language) {
    if (!OpenMenu(language)) {
        engine::Log::Error("Gallery: the menu could not be opened");
        ++failures_;
        return;
    }
    auto* menu = world_.FindObjectOfType<game::MainMenuEventListner>();
    for (const auto& [name, action] : kMenuPages) {
        (menu->*action)();
        // 40 frames are about 0.67 s, time for the page to come up before its picture is taken.
        Step(40);
        Save(name, portrait, language);
    }
    // The last page of the table is still showing; going home puts the popups over the home page.
    menu->OnPress_Home();
    Step(20);
    auto* flow = world_.FindObjectOfType<game::GameManager>();
    for (const auto& [name, action] : kMenuPopups) Popup(name, portrait, language, [&] { (flow->*action)(); });
    // This one needs the menu's object as an argument, so it cannot stand in kMenuPopups.
    Popup("popup-sure", portrait, language, [&] { flow->Instantiate_Sure(&menu->gameObject()); });
    // The page list's next pages: vehicle, then environment.
    if (auto* pages = world_.FindObjectOfType<game::MenuHandler>()) {
        pages->ForwardButton();
        Step(30);
        Save("menu-vehicle", portrait, language);
        pages->ForwardButton();
        Step(30);
        Save("menu-environment", portrait, language);
    }
}

bool Gallery::OpenLevel(int level, int language) {
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    if (!prefs || !flow || level < 1 || level > static_cast<int>(flow->gameScenes.size())) return false;
    prefs->language = language;
    // Levels count from 1 here, but currentLevel and gameScenes count from 0: level 3 stores 2 and
    // loads gameScenes[2].
    prefs->currentLevel = level - 1;
    if (!world_.sceneManager().LoadSceneNow(flow->gameScenes[static_cast<size_t>(level - 1)])) return false;
    WindowShape::Apply(world_);
    Step(3);
    // The first tap starts the run; a few seconds in, the cube is on its first leg.
    const engine::Application& app = world_.application();
    // Taken from the current screen size, so the tap suits both orientations: 360, 640 in portrait
    // and 640, 360 in landscape.
    const engine::Vector2 middle{app.screenWidth() * 0.5f, app.screenHeight() * 0.5f};
    world_.input().QueuePointer({engine::PointerPhase::Down, 0, middle});
    world_.input().QueuePointer({engine::PointerPhase::Up, 0, middle});
    // 150 frames of 1/60 s are 2.5 s of play.
    Step(150);
    return true;
}

void Gallery::LevelScreens(bool portrait, int language) {
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    const int levels = flow ? static_cast<int>(flow->gameScenes.size()) : 0;
    // The levels carry no texts of the languages: each theme once, in English.
    for (int level = 1; language == 0 && level <= levels; ++level) {
        if (!OpenLevel(level, language)) {
            engine::Log::Error("Gallery: level " + std::to_string(level) + " could not be opened");
            ++failures_;
            // One level that fails is counted and the others are still pictured.
            continue;
        }
        Save("level-" + std::to_string(level), portrait, language);
    }
    // The popups over a level.
    if (!OpenLevel(1, language)) return;
    // Looked up again, so that no pointer found before the scene loads is used after them.
    flow = world_.FindObjectOfType<game::GameManager>(true);
    Popup("popup-pause", portrait, language, [&] { flow->Instantiate_PauseMenu(); });
    Popup("popup-loading", portrait, language, [&] { flow->Instantiate_Loading(); });
}

void Gallery::Popup(const std::string& name, bool portrait, int language, const std::function<void()>& open) {
    open();
    // Taken directly after open(), before the frames run by Step can add other root objects.
    engine::GameObject* popup = NewestRoot(world_);
    Step(20);
    Save(name, portrait, language);
    if (popup) world_.Destroy(popup);
    // Two frames let the destruction take effect before the next popup opens over the scene.
    Step(2);
}

void Gallery::Save(const std::string& name, bool portrait, int language) {
    // A screen comes by again for other languages and orientations; its name is kept once, in
    // order of first appearance, and becomes one row in each table of the index.
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    // For example, menu-home in portrait with language 1 gives menu-home-portrait-fr.png in the
    // folder.
    const std::string file =
        folder_ + "/" + name + (portrait ? "-portrait-" : "-landscape-") + kLanguages[language] + ".png";
    engine::Image shot;
    // A failed read of the pixels and a failed write count alike, and one of them is enough for
    // Run to return 1.
    if (!backends_.renderer().ReadPixels(shot) || !shot.SavePng(file)) {
        engine::Log::Error("Gallery: " + file + " not written");
        ++failures_;
    }
}

void Gallery::WriteIndex() const {
    std::ofstream html(folder_ + "/index.html", std::ios::trunc);
    html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Trellune screens</title>\n"
            "<style>body{font-family:sans-serif;background:#1c2030;color:#dde}table{border-collapse:collapse}"
            "td,th{padding:4px;vertical-align:top}img{border:1px solid #445}</style></head><body>\n"
            "<h1>Trellune: every screen</h1>\n";
    for (const bool portrait : {true, false}) {
        html << "<h2>" << (portrait ? "Portrait (720 x 1280)" : "Landscape (1280 x 720)")
             << "</h2>\n<table><tr><th></th>";
        for (const char* language : kLanguages) html << "<th>" << language << "</th>";
        html << "</tr>\n";
        for (const std::string& name : names_) {
            html << "<tr><th>" << name << "</th>";
            for (const char* language : kLanguages) {
                const std::string file = name + (portrait ? "-portrait-" : "-landscape-") + language + ".png";
                // Levels are pictured in English only, so their other cells stay empty instead of
                // showing broken images. The check needs the folder; the link does not, as the
                // index lies beside the pictures.
                const bool there = std::filesystem::exists(folder_ + "/" + file);
                html << "<td>";
                if (there)
                    html << "<a href=\"" << file << "\"><img src=\"" << file << "\" width=\"" << (portrait ? 180 : 320)
                         << "\"></a>";
                html << "</td>";
            }
            html << "</tr>\n";
        }
        html << "</table>\n";
    }
    html << "</body></html>\n";
}

} // namespace app
