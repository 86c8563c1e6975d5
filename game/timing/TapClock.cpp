#include "game/timing/TapClock.h"

#include "engine/sound/AudioSource.h"

namespace game {

double TapClock::MusicTimeOfTap(const engine::AudioSource* music) { return music ? music->time() : 0.0; }

} // namespace game
