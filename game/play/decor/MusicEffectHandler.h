#pragma once
#include <vector>

#include "engine/core/Component.h"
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

    void Start() override;
    void Update() override;

    int curIndex() const { return curIndex_; }

    static void Bind(engine::TypeBuilder<MusicEffectHandler>& type);

private:
    void ShowNextNote();

    float mtime_ = 0.2f;
    float time_ = 0;
    int curIndex_ = 0;
};

} // namespace game
