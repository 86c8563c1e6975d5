#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The small screen after a death in a scene that is not one of the levels (a practice track): try
// the same scene again, or go to the menu. The back key tries again, as it restarts a level.
class TryAgainEventListner : public engine::Component {
public:
    engine::Ref<engine::Text> title;

    void OnEnable() override;
    void Update() override;

    // Reloads the scene the run was in, at once.
    void Press_TryAgain();
    void Press_Home();

    static void Bind(engine::TypeBuilder<TryAgainEventListner>& type);

private:
    bool leaving_ = false;
};

} // namespace game
