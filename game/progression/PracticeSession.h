#pragma once
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"
#include "game/play/run/GameplayScript.h"

namespace game {

class GameplayScript;

// A practice of one unlocked level, from its start or from the checkpoint at 50 or 75 percent.
// It costs no cube and pays nothing: while it runs, deaths take no cube, pickups and awards pay no
// gold, the result screens record no progress, crowns or unlocks, and the stored current level
// stays the one the player last chose. It lives on a persistent object across the level's loads
// (a restart practises again) and ends when a scene without a level run state is up.
class PracticeSession : public Singleton<PracticeSession> {
public:
    // Where a practice starts: 0 the level's start, 1 the checkpoint at 50 percent, 2 at 75.
    static constexpr int kCheckpointPercent[3] = {0, GameplayScript::kFirstCheckpoint,
                                                  GameplayScript::kSecondCheckpoint};

    // Whether one runs, and what it changes, is PracticeRules'.
    // 0, 1 or 2 (see kCheckpointPercent).
    static int Checkpoint() { return checkpoint_; }

    // The level becomes the profile's current level (not stored) and the practice runs from the
    // checkpoint; the caller loads the level's scene. False (logged) for a checkpoint outside 0..2.
    bool Begin(int level, int checkpoint);
    // Back to normal play; the current level is the one before the practice again.
    void End();

    // Once per level scene, when its run state has started: the cube, camera and music placed at
    // the checkpoint. Ends the practice when the level is gone.
    void Update() override;

    static void ResetStatics();
    static void Bind(engine::TypeBuilder<PracticeSession>& type);

private:
    // The run state ready for a checkpoint start: false to try again next frame.
    bool PlaceAtCheckpoint(GameplayScript& run);
    // Seconds of running until the progress clock reaches `percent`, as the clock counts.
    static double SecondsToPercent(const GameplayScript& run, int percent, float step);
    // Height of the track surface under (x, z), searched downwards from `fromY`.
    bool SurfaceBelow(engine::Vector3 at, float& y) const;

    static inline int checkpoint_ = 0;
    engine::Ref<GameplayScript> placed_;
    bool sawLevel_ = false;
    int waited_ = 0;
};

} // namespace game
