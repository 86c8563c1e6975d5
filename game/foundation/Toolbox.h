#pragma once
#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"

namespace game {

class HUDEventListner;
class GameplayScript;
class SoundManager;
class UserPrefs;
class GameManager;
class Constants;
class LanguageHandler;
class FBManager;
struct TimeStamps;
class RunFlow;
class BackgroundMusic;
class SaveNotice;

// The registry through which every component reaches the shared managers. The six managers are
// wired in the scene that holds it; the level's HUD and run state write themselves in each time
// they are enabled. Its definitions name every manager, so they live above all of game's folders
// (game/Toolbox.cpp); this header names them only.
class Toolbox : public Singleton<Toolbox> {
public:
    engine::Ref<HUDEventListner> hudListner;
    engine::Ref<GameplayScript> gamePlayScript;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<UserPrefs> userPrefs;
    engine::Ref<GameManager> gameManager;
    engine::Ref<Constants> constants;
    engine::Ref<LanguageHandler> languageHandler;
    engine::Ref<FBManager> facebookManager;

    // Makes its object persistent, so the registry and its managers outlive every scene change.
    void Awake() override;

    // Shortcuts to the registry's managers: null when there is no registry (during shut-down) or
    // the field is unset. The look-up is made at every call.
    static UserPrefs* Prefs();
    static GameManager* Flow();
    static SoundManager* Sound();
    static Constants* Settings();
    static LanguageHandler* Texts();
    static GameplayScript* RunState();
    static HUDEventListner* Hud();
    static FBManager* Facebook();
    // The same managers as the layers below them see them: the game manager's time stamps and
    // what a run asks of it, and the sound manager's music.
    static TimeStamps* Stamps();
    static RunFlow* FlowForRun();
    static BackgroundMusic* Music();
    // The game manager as the profile store sees it: the notice of a failed save.
    static SaveNotice* SaveNotices();
    // The button-click sound, when there is a sound manager.
    static void Click();
    static void Bind(engine::TypeBuilder<Toolbox>& type);
};

} // namespace game
