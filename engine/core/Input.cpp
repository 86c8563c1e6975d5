/*
 * Turns queued window events into the state one frame sees: BeginFrame replays them in arrival
 * order, and the rest of the frame reads the result.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::QueueKeyDown(Key key, std::optional<double> age) { queuedKeys_.push_back({key, true, age}); }
void Input::QueueKeyUp(Key key) { queuedKeys_.push_back({key, false, std::nullopt}); }
void Input::QueuePointer(const PointerEvent& event) { queuedPointers_.push_back(event); }
void Input::QueueDroppedFile(std::string path) { queuedDrops_.push_back(std::move(path)); }

bool Input::anyPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const PointerEvent& e) { return e.phase == PointerPhase::Down; });
}

void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(downAge_), std::end(downAge_), std::nullopt);
    pressAge_.reset();
    for (const KeyEvent& e : queuedKeys_) {
        const int i = Index(e.key);
        if (e.down) {
            // Only the first press counts, since a held key's repeats find held_ set. Down, up,
            // down in one frame keeps the first age and leaves down_, up_ and held_ all true.
            if (!held_[i] && !down_[i]) downAge_[i] = e.age;
            if (!held_[i]) down_[i] = true;
            held_[i] = true;
        } else {
            up_[i] = true;
            held_[i] = false;
        }
    }
    queuedKeys_.clear();
    // The swap hands over this frame's events; clearing then drops last frame's.
    pointers_.swap(queuedPointers_);
    queuedPointers_.clear();
    dropped_.swap(queuedDrops_);
    queuedDrops_.clear();
}

} // namespace engine
