#pragma once
#include "engine/core/Component.h"

namespace game {

// The pause popup: while it lives time stands still, the HUD is hidden and no level-fail popup
// opens. However it closes, the music goes on from where it was paused and time runs again.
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
    bool closing_ = false;
};

} // namespace game
