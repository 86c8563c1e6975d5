#include "game/timing/TapClock.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/sound/AudioSource.h"

namespace game {

double TapClock::MusicTimeOfTap(const engine::AudioSource* music) {
    if (!music) return 0.0;
    // Inside a press's handling the press knows how long ago it happened: the music stood that
    // much earlier. Outside one (a death, a run's end) the frame's own reading is the time.
    const std::optional<double> age = music->engine().input().pressAge();
    if (!age) return music->time();
    return music->TimeAt(music->engine().time().GameTimeAgo(*age));
}

double TapClock::GameTimeOfTap(engine::Engine& world) {
    const std::optional<double> age = world.input().pressAge();
    // Not the last physics step's time: that is up to a step before the frame the press came in.
    if (!age) return world.time().frameTime();
    return world.time().GameTimeAgo(*age);
}

bool TapClock::TapKeyDown(engine::Input& input, const std::function<void()>& tap) {
    // Space and Return tap too: the keys a desktop player reaches for first.
    for (const engine::Key key : {engine::Key::A, engine::Key::KeypadEnter, engine::Key::Space, engine::Key::Return}) {
        if (!input.GetKeyDown(key)) continue;
        const engine::Input::PressScope press(input, input.KeyDownAge(key));
        tap();
        return true;
    }
    return false;
}

} // namespace game
