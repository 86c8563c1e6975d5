#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/AsyncOperation.h"

namespace game {

// The pause popup: while it lives time stands still, the HUD is hidden and no level-fail popup
// opens. However it closes, the music goes on from where it was paused and time runs again. Home
// and Restart leave it in place, hidden, until the next scene replaces the level; if that scene
// cannot be loaded it shows again.
class PauseMenuEventListner : public engine::Component {
public:
    void OnEnable() override;
    // The back key acts as Play.
    void Update() override;
    void Press_Play();
    void Press_Home();
    void Press_Restart();
    void OnDestroy() override;

    float defaultTimeScale = 1;

    static void Bind(engine::TypeBuilder<PauseMenuEventListner>& type);

private:
    // Keeps the cube from dying while the level is left behind.
    void ProtectPlayer();
    void StayUntilTheLevelIsLeft(std::shared_ptr<engine::AsyncOperation> load, bool background);
    engine::Routine ComeBackIfStillHere(std::shared_ptr<engine::AsyncOperation> load, bool background);
    bool closing_ = false;
};

} // namespace game
