/*
 * Plays the game through its screens at a fixed 1/60 s per frame and writes PNG pictures of them
 * with an HTML index. Run goes through orientations, then languages, and in each takes the menu,
 * the levels and the result screens. A picture is made in three moves: bring the screen up, Step,
 * Save. Step draws its last frame if the shared counter pictures_ gives that picture to this
 * process; Save reads the pixels and moves the counter on, so no frames may run between the two.
 * Processes with other parts walk the same screens and count alike; part 0 waits for them and
 * writes the index.
 */
#include "harness/Gallery.h"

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
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/menus/MainMenuEventListner.h"
#include "game/menus/MenuHandler.h"
#include "game/play/run/EnvironmentLook.h"
#include "game/play/sound/SoundManager.h"
#include "game/progression/PracticeMenu.h"
#include "harness/GalleryParts.h"
#include "harness/GallerySongs.h"
#include "harness/ResultGallery.h"
#include "harness/autoplay/AutoPlayer.h"
#include "platform/PlatformServices.h"

namespace harness {

using app::Backends;
using app::WindowShape;

namespace {

// The position in this list is the number written to the profile's language setting, so the order
// has to agree with the game's own. Position 0, English, is also the one the level pictures are
// limited to.
const char* const kLanguages[] = {"en", "fr", "nl", "es", "ar"};
// Run loops by this count and WriteIndex by the array itself, so the two have to be changed
// together.
constexpr int kLanguageCount = 5;

using MenuAction = void (game::MainMenuEventListner::*)();

// The main menu's pages, each brought up by its own operation and, for the dialogs and notices
// that sit over a page, closed again as their No or Back button does.
struct MenuPage {
    // Serves as the file name, the index row and the text that the prefixes of --gallery-only are
    // matched against.
    const char* name;
    MenuAction open;
    // Null for a full page: it stays up until the next page's operation is called.
    MenuAction close = nullptr;
};
// MenuScreens calls these from top to bottom on one open menu, so a page is opened from whatever
// the entry before it left showing.
const MenuPage kMenuPages[] = {
    {"menu-home", &game::MainMenuEventListner::OnPress_Home},
    {"menu-characters", &game::MainMenuEventListner::OnPress_Character},
    {"menu-settings", &game::MainMenuEventListner::OnPress_Settings},
    {"menu-language", &game::MainMenuEventListner::Enable_LanguageMenu},
    {"menu-cubes", &game::MainMenuEventListner::OnPress_Cubes},
    {"menu-gold", &game::MainMenuEventListner::OnPress_Gold},
    {"menu-about", &game::MainMenuEventListner::OnPress_AboutUs},
    {"menu-consent", &game::MainMenuEventListner::Enable_ConsentMenu},
    {"menu-quit", &game::MainMenuEventListner::OnPress_Quit, &game::MainMenuEventListner::EnableLastMenu},
    {"menu-novideo", &game::MainMenuEventListner::Enable_NoVideo, &game::MainMenuEventListner::EnableLastMenu},
    {"menu-noconnection", &game::MainMenuEventListner::Enable_NoConnection,
     &game::MainMenuEventListner::EnableLastMenu},
};

// The popups the game flow opens over the menu, each by its own operation.
using FlowAction = void (game::GameManager::*)();
// MenuScreens makes these through Popup, which needs the operation to create a new root object
// before it returns.
const std::pair<const char*, FlowAction> kMenuPopups[] = {
    {"popup-options", &game::GameManager::Instantiate_OptionsMenu},
    {"popup-characterselection", &game::GameManager::Instantiate_SelectCharacterMenu},
    {"popup-levellocked", &game::GameManager::Instantiate_LevelLockedMenu},
    {"popup-lowcoins", &game::GameManager::Instantiate_LowCoins},
    {"popup-calibration", &game::GameManager::Instantiate_CalibrationMenu},
};

} // namespace

// Has to list every name passed to Save, as Save counts a name missing here as a failure. With 2
// levels the level names are level-1, level-2, level-taphint, level-env2-1 and level-env2-2.
std::vector<std::string> Gallery::ScreenNames(int levels) {
    std::vector<std::string> names;
    for (const MenuPage& page : kMenuPages) names.emplace_back(page.name);
    for (const char* state :
         {"menu-home-locked", "menu-home-practice", "menu-home-nextcube", "menu-characters-owned", "menu-mymusic-empty",
          "menu-mymusic-analysing", "menu-mymusic-ready", "menu-mymusic-failed"})
        names.emplace_back(state);
    for (const auto& popup : kMenuPopups) names.emplace_back(popup.first);
    for (const char* name : {"popup-sure", "popup-savefailed", "menu-vehicle", "menu-environment"})
        names.emplace_back(name);
    for (int level = 1; level <= levels; ++level) names.push_back("level-" + std::to_string(level));
    names.emplace_back("level-taphint");
    for (int level = 1; level <= levels; ++level) names.push_back("level-env2-" + std::to_string(level));
    names.emplace_back("popup-pause");
    names.emplace_back("popup-loading");
    for (std::string& name : ResultGallery::ScreenNames()) names.push_back(std::move(name));
    return names;
}

namespace {
// The root object made last.
engine::GameObject* NewestRoot(engine::Engine& world) {
    // Walks from the back, where the newest objects are. A popup already queued for destruction is
    // skipped, so it cannot be mistaken for the newest root while the next popup is being made.
    const auto& objects = world.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (!(*it)->transform().parent() && !(*it)->isDestroyQueued()) return it->get();
    return nullptr;
}
} // namespace

// Finds the popup by comparing the newest root before and after the call, since the flow's
// operations return nothing. If the newest root is still the same object, nothing was made. No
// frame runs in between, so a popup created later than the call itself would count as a failure.
engine::GameObject* Gallery::OpenPopup(const std::string& name, const std::function<void()>& open) {
    engine::GameObject* before = NewestRoot(world_);
    open();
    engine::GameObject* popup = NewestRoot(world_);
    if (popup && popup != before) return popup;
    Fail(name + ": the popup could not be made");
    return nullptr;
}

Gallery::Gallery(engine::Engine& world, Backends& backends, std::string folder, std::vector<std::string> only,
                 GalleryPart part)
    : world_(world), backends_(backends), folder_(std::move(folder)), part_(part) {
    // Sorts the words into three lists by exact match, and what is neither a language nor an
    // orientation is taken as a screen prefix. For example "fr", "portrait" and "menu-" give the
    // French portrait pictures of the menu pages.
    for (std::string& word : only) {
        // An empty word would end up among the screen prefixes, and as every name starts with an
        // empty string it would lift the narrowing altogether.
        if (word.empty()) continue;
        if (std::find(std::begin(kLanguages), std::end(kLanguages), word) != std::end(kLanguages))
            languages_.push_back(std::move(word));
        else if (word == "portrait" || word == "landscape")
            orientations_.push_back(std::move(word));
        else
            screens_.push_back(std::move(word));
    }
}

namespace {
// An empty list means no narrowing of that kind was asked for, so everything passes.
bool Listed(const std::vector<std::string>& list, const std::string& word) {
    return list.empty() || std::find(list.begin(), list.end(), word) != list.end();
}
} // namespace

// A plain prefix test: "menu-home" also keeps menu-home-locked, and "level-1" would also keep
// level-10 if there are that many levels.
bool Gallery::Wanted(const std::string& name) const {
    if (screens_.empty()) return true;
    for (const std::string& prefix : screens_)
        if (name.starts_with(prefix)) return true;
    return false;
}

// Tests both directions, because a word may be longer or shorter than the group's prefix. For the
// group "menu-", the words "menu" and "menu-home" both reach it, while "level-3" does not, and
// then opening the menu can be spared.
bool Gallery::Reaches(const std::string& prefix) const {
    if (screens_.empty()) return true;
    for (const std::string& word : screens_)
        if (prefix.starts_with(word) || word.starts_with(prefix)) return true;
    return false;
}

// Logs and counts but does not stop the run; the count decides the exit code and appears in the
// closing log line.
void Gallery::Fail(const std::string& what) {
    engine::Log::Error("Gallery: " + what);
    ++failures_;
}

int Gallery::Run(GalleryParts* others) {
    if (!backends_.window()) {
        engine::Log::Error("--gallery needs a window (a display); none is available");
        return 1;
    }
    // With the error code given, a folder that cannot be made does not throw here. It shows later,
    // as pictures that could not be written.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    for (const bool portrait : {true, false}) {
        if (!Listed(orientations_, portrait ? "portrait" : "landscape")) continue;
        Orient(portrait);
        for (int language = 0; language < kLanguageCount; ++language) {
            if (!Listed(languages_, kLanguages[language])) continue;
            // Takes effect at the next scene load: OpenMenu and OpenLevel copy it into the profile
            // before they load.
            language_ = language;
            MenuScreens();
            LevelScreens();
            ResultGallery(world_, *this).Run();
        }
    }
    // A part other than 0 ends here. The index and the warning about unknown names are left to
    // part 0, so they are not produced once per process.
    if (part_.index != 0) {
        engine::Log::Info("Gallery: part " + std::to_string(part_.index) + " of " + std::to_string(part_.count) +
                          " done" + (failures_ ? ", " + std::to_string(failures_) + " pictures missing" : ""));
        return failures_ ? 1 : 0;
    }
    // Has to come before WriteIndex, which looks on disk for the pictures the other processes
    // write. Their failures are added to this process's own, so its exit code speaks for the whole
    // gallery.
    if (others) failures_ += others->Wait();
    WriteIndex();
    // names_ also holds the screens other parts wrote, so a word is reported here just when it
    // matched no picture at all.
    for (const std::string& word : screens_)
        if (std::none_of(names_.begin(), names_.end(), [&](const std::string& n) { return n.starts_with(word); }))
            engine::Log::Warning("Gallery: no screen is named " + word + "...");
    engine::Log::Info("Gallery: " + std::to_string(names_.size()) + " screens in " + folder_ + "/index.html" +
                      (failures_ ? ", " + std::to_string(failures_) + " pictures missing" : ""));
    return failures_ ? 1 : 0;
}

// Frames throws the window's events away, so the application is told the new size here rather than
// through a resize event.
void Gallery::Orient(bool portrait) {
    portrait_ = portrait;
    const int width = portrait ? 720 : 1280, height = portrait ? 1280 : 720;
    backends_.window()->SetSize(width, height);
    world_.application().SetScreenSize(width, height);
    WindowShape::Apply(world_);
    Advance(2);
}

// Step(40) runs 39 undrawn frames and then one that is drawn if the next picture is this
// process's. Use it last before Save; an Advance in between leaves drawn_ false and the picture
// fails.
void Gallery::Step(int frames) {
    Advance(frames - 1);
    Frames(1, Mine());
}

void Gallery::Advance(int frames) { Frames(frames, false); }

void Gallery::Frames(int frames, bool draw) {
    // Only a frame that is pictured is drawn: the others run the same but cost no pixels.
    backends_.SetDrawing(world_, draw);
    // Events are polled so that the window's queue is emptied, then dropped, so closing or
    // resizing the window by hand does not reach the game from here.
    std::vector<engine::WindowEvent> events;
    for (int i = 0; i < frames; ++i) {
        events.clear();
        backends_.window()->PollEvents(events); // the gallery's own window size stands
        // Lets a scene that is still being parsed finish before the frame runs, so the frame
        // counts used for pictures do not depend on how fast the disk is. The wait gives up after
        // 30000 pauses of at least 1 ms, about half a minute or more.
        for (int waited = 0; world_.sceneManager().IsParsing() && waited < 30000; ++waited) SDL_Delay(1);
        // The step is fixed whatever the real time taken: 45 frames are 0.75 s of game time and
        // 150 are 2.5 s.
        world_.Frame(1.0 / 60);
        drawn_ = draw;
    }
    // Drawing is off again on return, so whatever runs before the next Step costs no pixels.
    backends_.SetDrawing(world_, false);
}

// An autoplay left from a level is removed first. The profile is filled in before the scene loads,
// so the menu starts with the language and totals set here. False when the profile or game flow is
// missing, the scene does not load, or no main menu is found after 45 frames.
bool Gallery::OpenMenu() {
    StopPlaying();
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    if (!prefs || !flow) return false;
    prefs->language = language_;
    prefs->gdprConsent = 1; // the consent page is pictured on its own
    // The same totals in every picture of the menu, whatever the levels before paid or spent;
    // under 300 gold, so the gold page shows all four offers.
    prefs->totalCoins = 250;
    prefs->totalCubes = 12;
    if (!world_.sceneManager().LoadSceneNow(flow->menuScene)) return false;
    WindowShape::Apply(world_);
    Advance(45);
    return world_.FindObjectOfType<game::MainMenuEventListner>() != nullptr;
}

void Gallery::MenuScreens() {
    // The popups over the menu need the menu scene too, so a word such as "popup-options" is
    // enough to open it.
    if (!Reaches("menu-") && !Reaches("popup-")) return;
    if (!OpenMenu()) {
        Fail("the menu could not be opened");
        return;
    }
    auto* menu = world_.FindObjectOfType<game::MainMenuEventListner>();
    for (const MenuPage& page : kMenuPages) {
        if (!Wanted(page.name)) continue;
        (menu->*page.open)();
        Step(40);
        Save(page.name);
        if (page.close) (menu->*page.close)();
    }
    MenuStates(*menu);
    MyMusicStates(*menu);
    // Returns to the home page so that the popups have the same page behind them, whichever states
    // were pictured before.
    menu->OnPress_Home();
    Advance(20);
    auto* flow = world_.FindObjectOfType<game::GameManager>();
    for (const auto& [name, action] : kMenuPopups) Popup(name, [&, action = action] { (flow->*action)(); });
    Popup("popup-sure", [&] { flow->Instantiate_Sure(&menu->gameObject()); });
    Popup("popup-savefailed", [&] { flow->OpenSaveFailedNotice(); });
    // The page list's next pages: vehicle, then environment.
    auto* pages = world_.FindObjectOfType<game::MenuHandler>();
    // The environment page is reached by way of the vehicle page, so both steps are taken even if
    // one picture is wanted; Save ignores the other.
    if (pages && (Reaches("menu-vehicle") || Reaches("menu-environment"))) {
        pages->ForwardButton();
        Step(30);
        Save("menu-vehicle");
        pages->ForwardButton();
        Step(30);
        Save("menu-environment");
    }
}

void Gallery::MenuStates(game::MainMenuEventListner& menu) {
    // The next level's card: locked, with its video unlock. A finger drags the strip one card
    // to the left and lets it snap; then drags it back.
    if (Wanted("menu-home-locked")) {
        menu.OnPress_Home();
        Advance(20);
        Drag(-0.45f);
        Save("menu-home-locked");
        // Undoes the first drag by the same distance, so the strip is back at the current level's
        // card for the states that follow.
        Drag(0.45f);
    }
    // The current level's practice panel, opened from its card.
    auto* practice = world_.FindObjectOfType<game::PracticeMenu>();
    if (practice && Wanted("menu-home-practice")) {
        menu.OnPress_Home();
        Advance(20);
        practice->Press_Practice();
        Step(20);
        Save("menu-home-practice");
        practice->Press_Close();
    }
    // No cube left and the next on its way: the menu says when it comes.
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    if (flow && Wanted("menu-home-nextcube")) {
        // The page is opened and pictured inside the callback, because Recharging puts the cubes
        // and the recharge time back as soon as it returns.
        Recharging(42, [&] {
            menu.UpdateTotalCubesText(0);
            menu.OnPress_Home();
            Step(20);
            Save("menu-home-nextcube");
        });
        menu.UpdateTotalCubesText(0);
    }
    // Two characters bought, not equipped: their buttons offer to equip them.
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    if (prefs && Wanted("menu-characters-owned")) {
        // A copy of the whole list, so the assignment after the picture restores the real
        // purchases, including any of these two already owned.
        const auto owned = prefs->item1Unlocked;
        prefs->item1Unlocked[1] = prefs->item1Unlocked[2] = 1;
        menu.OnPress_Home();
        menu.OnPress_Character();
        Step(30);
        Save("menu-characters-owned");
        prefs->item1Unlocked = owned;
        menu.OnPress_Home();
    }
}

// Sets the state, calls `picture` and restores the state. The callback has to run its own frames
// and Save; nothing is pictured here. If a needed service is missing, `picture` is not called and
// one failure is counted.
void Gallery::Recharging(int seconds, const std::function<void()>& picture) {
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    platform::PlatformServices* services = game::GameServices::Get();
    if (!prefs || !flow || !services || !services->clock) {
        Fail("no profile, game flow or clock for a recharging cube");
        return;
    }
    // Copies of the three values changed below, taken first so that they can be put back after the
    // picture.
    const int cubes = prefs->totalCubes;
    const bool running = flow->canRecharge;
    const platform::DateTime due = flow->rechargeTime;
    prefs->totalCubes = 0;
    flow->canRecharge = true;
    flow->rechargeTime = services->clock->Now().AddSeconds(seconds);
    picture();
    prefs->totalCubes = cubes;
    flow->canRecharge = running;
    flow->rechargeTime = due;
}

void Gallery::MyMusicStates(game::MainMenuEventListner& menu) {
    if (!Reaches("menu-mymusic")) return;
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    GallerySongs songs;
    game::SongLibrary* library = game::SongLibrary::Get();
    // The game now reads its songs from a local object, which dies when this method returns. The
    // former library therefore has to be set again on the way out, and a return added in between
    // would leave the game with a dangling pointer.
    game::SongLibrary::Set(&songs);
    const std::pair<const char*, GallerySongs::Scene> scenes[] = {
        {"menu-mymusic-empty", GallerySongs::Scene::Empty},
        {"menu-mymusic-analysing", GallerySongs::Scene::Analysing},
        {"menu-mymusic-ready", GallerySongs::Scene::Ready},
        {"menu-mymusic-failed", GallerySongs::Scene::Failed}};
    game::UserPrefs::SongResult kept;
    if (prefs) {
        kept = prefs->Song(GallerySongs::kReadyId);
        // Song gives access to the stored entry itself, so this writes into the profile; the copy
        // in `kept` is put back after the last scene.
        prefs->Song(GallerySongs::kReadyId) = {73, 2};
    }
    for (const auto& [name, scene] : scenes) {
        if (!Wanted(name)) continue;
        songs.Show(scene);
        menu.OnPress_MyMusic();
        Step(20);
        Save(name);
    }
    if (prefs) prefs->Song(GallerySongs::kReadyId) = kept;
    menu.OnPress_Home();
    Step(2); // the page is hidden before the gallery's songs go
    game::SongLibrary::Set(library);
}

void Gallery::Drag(float widths) {
    const engine::Application& app = world_.application();
    const float y = app.screenHeight() * 0.45f, from = app.screenWidth() * 0.5f;
    // Measured by the shorter side, so the finger moves equally far in both orientations: with
    // -0.45 and a side of 720 it goes 324 pixels left, from x 360 to 36 in portrait and from 640
    // to 316 in landscape.
    const float to = from + widths * std::min(app.screenWidth(), app.screenHeight());
    world_.input().QueuePointer({engine::PointerPhase::Down, 0, {from, y}});
    Advance(1);
    // Ten moves with a frame after each, so the game sees a continuous drag, about 32 pixels a
    // frame in the example, instead of a single jump.
    for (int i = 1; i <= 10; ++i) {
        world_.input().QueuePointer({engine::PointerPhase::Move, 0, {from + (to - from) * i / 10.0f, y}});
        Advance(1);
    }
    world_.input().QueuePointer({engine::PointerPhase::Up, 0, {to, y}});
    Step(150); // the strip eases to the card nearest the middle
}

bool Gallery::OpenLevel(int level, bool play) {
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    // Levels count from 1 but scenes and currentLevel from 0: level 1 is gameScenes[0]. The range
    // check keeps the index below valid.
    if (!prefs || !flow || level < 1 || level > static_cast<int>(flow->gameScenes.size())) return false;
    prefs->language = language_;
    prefs->currentLevel = level - 1;
    // The autoplay taps the first tap and the turns on the beat, as a player would, so the cube
    // is still on the track a few seconds in whatever the level's first legs are.
    StopPlaying();
    // The last level was left mid-run: its track plays on in the persistent sound manager, and
    // the autoplay would take it for the new level's music and tap its first turns early. The
    // game's own level change stops it the same way.
    if (game::SoundManager* sound = game::Toolbox::Sound()) sound->Stop_BGSound();
    // The player is made before the scene is loaded and marked to survive the load, so it is
    // already there when the level begins.
    if (play) {
        engine::GameObject* holder = world_.CreateGameObject("GalleryAutoPlayer");
        world_.DontDestroyOnLoad(holder);
        holder->AddComponent<autoplay::AutoPlayer>()->quitAtResult = false;
    }
    if (!world_.sceneManager().LoadSceneNow(flow->gameScenes[static_cast<size_t>(level - 1)])) return false;
    WindowShape::Apply(world_);
    // Playing, the picture shows the run 2.5 s of game time in; otherwise three frames are enough
    // to bring the level up before its first tap. The last frame is drawn here, so a caller can
    // Save at once.
    Step(play ? 150 : 3);
    // A picture of a crashed cube is no picture of the level being played.
    auto* player = world_.FindObjectOfType<autoplay::AutoPlayer>(true);
    // Read before StopPlaying, which destroys the object that knows it.
    const bool crashed = player && player->died();
    StopPlaying();
    // Still returns true after this, so the caller's Save takes and counts the picture, and the
    // numbering shared with the other parts does not shift.
    if (crashed) Fail("level " + std::to_string(level) + ": the cube crashed before its picture was taken");
    return true;
}

void Gallery::StopPlaying() {
    // Does nothing when no autoplay is there, so it can be called before any scene change.
    if (auto* player = world_.FindObjectOfType<autoplay::AutoPlayer>(true)) world_.Destroy(&player->gameObject());
}

void Gallery::LevelScreens() {
    auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    const int levels = flow ? static_cast<int>(flow->gameScenes.size()) : 0;
    // The levels carry no texts of the languages: each theme once, in English.
    for (int level = 1; language_ == 0 && level <= levels; ++level) {
        const std::string name = "level-" + std::to_string(level);
        if (!Wanted(name)) continue;
        if (!OpenLevel(level, true)) {
            Fail("level " + std::to_string(level) + " could not be opened");
            continue;
        }
        Save(name);
    }
    // Called in all languages, as the tap hint has text; the method itself limits the second
    // environment to English.
    LevelStates(levels);
    // The popups over a level.
    if (!Wanted("popup-pause") && !Wanted("popup-loading")) return;
    if (!OpenLevel(1, true)) return;
    // Looked up again, because OpenLevel has loaded a scene since the first lookup.
    flow = world_.FindObjectOfType<game::GameManager>(true);
    Popup("popup-pause", [&] { flow->Instantiate_PauseMenu(); });
    Popup("popup-loading", [&] { flow->Instantiate_Loading(); });
}

void Gallery::LevelStates(int levels) {
    auto* prefs = world_.FindObjectOfType<game::UserPrefs>(true);
    if (!prefs) return;
    // The first level as a new player meets it: waiting for the first tap, told how to play.
    if (Wanted("level-taphint")) {
        // Both values are copied before they are cleared and put back whether or not the level
        // opened, so the later screens see the profile as it was.
        const int shown = prefs->tutorialShowed;
        const auto progress = prefs->levelsPercentage;
        prefs->tutorialShowed = 0;
        prefs->levelsPercentage.fill(0);
        if (OpenLevel(1, false)) {
            Step(10);
            Save("level-taphint");
        } else {
            Fail("the first level could not be opened for its hint");
        }
        prefs->tutorialShowed = shown;
        prefs->levelsPercentage = progress;
    }
    // Each level in the environment bought for gold; the levels carry no texts of the languages.
    if (language_ != 0) return;
    const auto owned = prefs->environmentsUnlocked;
    // Owning the environment and choosing it are separate: one is in the profile, the other a
    // static that outlives scene loads. Both are set before the first OpenLevel and undone after
    // the last.
    prefs->environmentsUnlocked[1] = 1;
    game::EnvironmentLook::chosenEnvironment = 1;
    for (int level = 1; level <= levels; ++level) {
        const std::string name = "level-env2-" + std::to_string(level);
        if (!Wanted(name)) continue;
        if (OpenLevel(level, true))
            Save(name);
        else
            Fail("level " + std::to_string(level) + " could not be opened in the second environment");
    }
    game::EnvironmentLook::chosenEnvironment = 0;
    prefs->environmentsUnlocked = owned;
}

// The name is tested before the popup is made, so an unwanted one costs no frames. The popup is
// destroyed after its picture, so that it does not lie under the next one.
void Gallery::Popup(const std::string& name, const std::function<void()>& open) {
    if (!Wanted(name)) return;
    engine::GameObject* popup = OpenPopup(name, open);
    if (!popup) return;
    Step(20);
    Save(name);
    world_.Destroy(popup);
    Advance(2);
}

void Gallery::Save(const std::string& name) {
    // Comes before the counter, so unwanted screens take no number. Parts that are to share one
    // gallery need the same words, or their numbering would differ.
    if (!Wanted(name)) return;
    // --gallery-only is checked against the list of screens: a screen missing there could not be
    // asked for alone.
    const auto* flow = world_.FindObjectOfType<game::GameManager>(true);
    const std::vector<std::string> known = ScreenNames(flow ? static_cast<int>(flow->gameScenes.size()) : 0);
    if (std::find(known.begin(), known.end(), name) == known.end()) Fail(name + " is not in the list of screens");
    // Save meets the same name once per language and orientation; the index needs one row for it.
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    // Has to be read before the counter goes up, since Mine speaks of the picture about to be
    // taken. With a count of 3, part 1 writes pictures 1, 4, 7 and so on, counted from 0 across
    // all languages and orientations.
    const bool mine = Mine();
    ++pictures_;
    if (!mine) return; // another process writes it
    // Gives for example menu-home-portrait-en.png. WriteIndex builds the same name on its own, so
    // a change here has to be made there too.
    const std::string file =
        folder_ + "/" + name + (portrait_ ? "-portrait-" : "-landscape-") + kLanguages[language_] + ".png";
    // Guards against saving an older picture under this name: the pixels are from this screen only
    // if the last frame run was a drawn one.
    if (!drawn_) {
        Fail(file + ": its frame was not drawn");
        return;
    }
    engine::Image shot;
    if (!backends_.renderer().ReadPixels(shot) || !shot.SavePng(file)) {
        Fail(file + " not written");
    }
}

// One table per orientation, a row per screen in the order first pictured and a column per
// language. Languages and orientations left out of the run keep their place.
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
                // Asks the disk, not this run's records, as other processes write part of the
                // pictures. A picture from an earlier run in the same folder is shown too; where
                // there is none, as for level-1 in French, the cell stays empty.
                const bool there = std::filesystem::exists(folder_ + "/" + file);
                html << "<td>";
                // The widths are a quarter of the real ones, 720 / 4 = 180 and 1280 / 4 = 320, and
                // the link opens the full picture.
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

} // namespace harness
