#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace game {
class Toolbox;
class PlayerMovement;
class GameplayScript;
} // namespace game

namespace autoplay {

// Plays a level by itself as a listener would: taps at the first frame, then each time the music
// it hears (the device's heard position, what comes out of the speaker) reaches the next turn of
// the level's beat map, through the engine's input like a player pressing A, the press stamped
// with the moment the beat was heard. It watches how the run ends (the level-complete or the
// level-fail popup) and measures, at each turn, how far the cube turned from the corner the
// beat map puts there, in seconds of the cube's travel: the music-to-beat gap a player sees.
// Asked to, it presses the free revive on the fail screen as a finger would and plays on from
// the checkpoint, measuring the turns after the revive apart. It leaves the result screen up a
// moment before it stops, so the screen has settled the run. Lives on a persistent object, so
// it is there before the level scene is built.
class AutoPlayer : public engine::Component, public engine::EngineSystem {
public:
    enum class Outcome { Running, Completed, Failed, BadLevel };

    // 1-based turn to leave out (0: none), to check that a missed turn kills the cube.
    int missTurn = 0;
    // Taps as a finger on the middle of the screen instead of the key A; both reach the HUD at the
    // same point of a frame, so the run comes out the same.
    bool tapByTouch = false;
    // Stop with a failure when no result popup has opened this long after the music ended.
    double resultTimeout = 20;
    // On the fail screen, press the free revive (when it is offered) and carry on tapping.
    bool reviveOnFail = false;
    // Quit the game once the result has settled; otherwise only stop playing (an input script
    // takes the run on from there).
    bool quitAtResult = true;
    // Seconds of the result screen before the autoplay stops: its crowns are shown by then.
    static constexpr double kResultHold = 2.0;

    // Seconds the simulated player taps after hearing the beat (a late player, for the timing
    // offset); 0: on the beat.
    double tapDelay = 0;

    // An AutoPlayer on a persistent object of its own, made before the level's scene is built: it
    // plays the next level that is loaded (or the one loaded now, before its first tap).
    static AutoPlayer* Attach(engine::Engine& world);

    void OnEnable() override;
    void OnDisable() override;
    // Taps for a beat heard since the last frame, before this frame's input is read.
    void OnFrameStart(engine::Engine& world) override;
    void Update() override;
    void LateUpdate() override;

    // Someone else (an input script) pressed a revive on the fail screen this autoplay stopped
    // at: play on from the checkpoint, leaving out turn `turnToMiss` when it is not 0. False when
    // the run is not back (the fail screen is still up, or the level is gone).
    bool PlayOnAfterRevive(int turnToMiss = 0);

    Outcome outcome() const { return outcome_; }
    double largestGapSeconds() const { return largestGap_; }
    int revives() const { return revives_; }
    int turnsMade() const { return turnsMade_; }
    bool died() const { return died_; }
    int turnCount() const { return static_cast<int>(turns_.size()); }
    // One line for the console: progress, gold, diamonds and the largest music-to-beat gap.
    std::string Summary() const;

private:
    bool FindLevel();
    bool LoadBeatMap(const game::GameplayScript& run);
    // A press, with its moment (seconds before this frame) when it has one.
    void Tap(std::optional<double> age = std::nullopt);
    void Release();
    engine::Vector2 ScreenMiddle();
    void Finish(Outcome outcome);
    // The result is on screen: stop tapping, and finish after kResultHold.
    void Settle(Outcome outcome);
    // The fail screen's free revive pressed where a finger would; false when it is not offered
    // (yet: the screen picks its panel in its first frame).
    bool PressFreeRevive();
    // Back from a revive: the first tap, then the next turn is the first beat after the music.
    void AfterRevive();
    void NoteTurn();
    void CountGap(double gap);
    // A death before the next turn: how far the cube ran past that corner counts as a gap.
    void NoteDeathPastCorner();
    float MusicTime();
    bool MusicPlaying();

    game::Toolbox* Box();

    engine::Ref<game::Toolbox> box_;
    engine::Ref<game::PlayerMovement> cube_;
    std::vector<double> turns_;
    struct Corner {
        double x, z;
    };
    std::vector<Corner> corners_;
    size_t headingTo_ = 0;    // the beat-map turn whose corner the cube runs to
    double heardAtFrame_ = 0; // the music heard at this frame's time, as the taps hear it
    size_t nextTurn_ = 0;     // next beat-map turn to tap for
    size_t tappedBeat_ = 0;   // the beat-map turn of the last tap
    int turnsMade_ = 0;
    bool ready_ = false;
    bool started_ = false;
    bool keyHeld_ = false;
    bool lastForward_ = true;
    bool died_ = false;
    double silentFor_ = 0;
    double largestGap_ = 0;
    double gapBeforeRevive_ = 0;
    double gapAfterRevive_ = 0;
    int revives_ = 0;
    bool missed_ = false;        // the left-out turn is left out once, not again after a revive
    bool reviving_ = false;      // the revive is pressed; the fail screen is still going
    bool resyncPending_ = false; // tapped after a revive; the music sets the next turn
    Outcome settling_ = Outcome::Running;
    double settleLeft_ = 0;
    int progressAtEnd_ = -1;
    int goldAtStart_ = 0;
    int gold_ = 0;
    int diamonds_ = 0;
    int progress_ = 0;
    Outcome outcome_ = Outcome::Running;
};

} // namespace autoplay
