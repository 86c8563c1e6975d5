#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A stream of music-note sprites: every 0.2 seconds the next note of `musicNotes` (wrapping
// round) is switched on at `startPos`. Notes switch themselves off before their turn comes again.
class MusicEffectHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> musicNotes;
    engine::Ref<engine::GameObject> startPos;
    // When set, no note is shown while startPos stands where the last one was shown: a stream
    // from a source that stands still (a cube waiting for its first tap) would pile its notes
    // into a column. Off by default: the stream then runs whatever its source does.
    bool skipWhileStill = false;

    void Start() override;
    void Update() override;

    int curIndex() const { return curIndex_; }

    static void Bind(engine::TypeBuilder<MusicEffectHandler>& type);

private:
    void ShowNextNote();

    float mtime_ = 0.2f;
    float time_ = 0;
    int curIndex_ = 0;
    bool shownAtStart_ = false; // a note has been shown at startPos; lastShownAt_ holds where
    engine::Vector3 lastShownAt_{0, 0, 0};
};

} // namespace game
