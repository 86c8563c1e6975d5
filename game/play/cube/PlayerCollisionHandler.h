#pragma once
#include <optional>

#include "engine/core/Component.h"

namespace game {

// Ends the run when the cube strikes an obstacle (layer 8) or when, after losing all contact
// with the track (layer 9) for the grace time, a short ray down finds no track.
class PlayerCollisionHandler : public engine::Component {
public:
    static constexpr int kObstacleLayer = 8;
    static constexpr int kTrackLayer = 9;
    static constexpr float kProbeLength = 3.0f;

    bool died = false;
    float collisionCheckTime = 0.2f;
    // Track blocks touched now; not clamped, so 0 or less keeps the probe armed.
    int totalCollisions = 0;
    // Safe while flying between two air triggers.
    bool dontDieMode = false;
    // Safe for the rest of the scene (level completed, or the pause menu left the level).
    bool dontUltraDieMode = false;

    // The ground probe, at every physics step: whether a late turn saves the cube does not depend
    // on how often frames come.
    void FixedUpdate() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnCollisionExit(engine::Collision& collision) override;

    // Ends the run; `movement` is what the movement gate is left at.
    void Die(bool movement);

    static void Bind(engine::TypeBuilder<PlayerCollisionHandler>& type);

private:
    float time = 0;
    // Game time the last track contact ended (the cube left the track), while it has none.
    std::optional<double> leftTrackAt_;
};

} // namespace game
