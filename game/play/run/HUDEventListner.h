#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
} // namespace engine

namespace game {

class PlayerMovement;

// The in-level HUD and the only player input of a run: the first tap starts the run, every
// later tap turns the cube. Registers itself in the registry each time it is enabled.
class HUDEventListner : public engine::Component {
public:
    bool firstTap = true;
    // Taps are ignored while set; flipped only by air triggers.
    bool noInput = false;
    engine::Ref<engine::Text> scoreTxt;
    // The "tap to turn" hint: shown on the player's first level until its first tap, then never
    // again (the profile's tutorialShowed keeps it).
    engine::Ref<engine::GameObject> tapHint;

    void OnEnable() override;
    // Saves the profile and finds the cube.
    void Start() override;
    // A and keypad Enter tap, and Space and Return on a desktop keyboard. Read with the pointer
    // taps, before the physics steps, so a key turns the cube at the same step as a touch would.
    void InputUpdate() override;
    // Escape pauses. Read after the physics steps, so the pause popup it opens does not take the
    // same press as its own back key; a tap in the same frame is not applied (the pause is first).
    void Update() override;

    void Press_Tap();
    void Press_Pause();
    void DestroyHud();
    void Set_ScoreText(float val);

    static void Bind(engine::TypeBuilder<HUDEventListner>& type);

    // A profile that has not tapped yet and has no progress on any level: a new player's first level.
    static bool TapHintWanted();

private:
    static const engine::AudioSource* MusicSource();
    // The first tap of a run: the hint goes for good.
    void TapHintTapped();
    engine::Ref<PlayerMovement> playerMovement;
};

} // namespace game
