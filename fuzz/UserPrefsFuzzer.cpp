// The profile loaded from a store holding arbitrary keys and values, then the start-up catch-up of
// the cube recharge, a few frames, and the focus-lost save with its reminder. An input is lines of
// "KEY<tab>VALUE": "#<number>" stores an integer (wrapped to 32 bits), anything else a text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzWorld.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "platform/prefs/MemoryPreferencesStore.h"

namespace {

void Fill(platform::PreferencesStore& store, std::string_view input) {
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string key(line.substr(0, tab));
        const std::string value(line.substr(tab + 1));
        if (!value.empty() && value[0] == '#')
            store.SetInt(key,
                         static_cast<int>(static_cast<std::uint32_t>(std::strtoll(value.c_str() + 1, nullptr, 10))));
        else
            store.SetString(key, value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    engine::Engine& engine = world.engine();
    platform::PreferencesStore& store = *world.services().preferences;
    store.DeleteAll();
    Fill(store, std::string_view(reinterpret_cast<const char*>(data), size));
    // A fresh registry each time: the profile loads when it is created, as at start-up.
    if (!engine.sceneManager().LoadSceneNow("FuzzRegistry")) std::abort();
    game::UserPrefs* prefs = game::Toolbox::Prefs();
    if (!prefs) std::abort();
    engine.SendApplicationFocus(true);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    for (int level : {-1, 0, 8, 9}) prefs->LoadLevelUnlockTimes(level);
    prefs->LoadTime();
    engine.SendApplicationFocus(false);
    prefs->SaveCoins();
    world.Clear();
    return 0;
}
