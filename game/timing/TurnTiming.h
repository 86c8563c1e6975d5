#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"

namespace game {

// How the turns of the current run fell against the level's beat map. The HUD reports every tap
// (on the music clock, see TapClock), death detection the end of the run; the result screens ask
// how the last turn went and how far off the turns were on average. A revive starts a new stretch
// of the same run: the music goes back to the checkpoint, the taps of the stretch before are kept
// as offsets.
class TurnTiming : public Singleton<TurnTiming> {
public:
    // A tap further than this from a turn (or nearer another turn) is not that turn's.
    static constexpr double kWindow = 0.25;

    struct Verdict {
        // AtLeastLate: the tap came after the turn's window; the cube had left the track this long
        // after the turn.
        enum class Kind { None, Late, Early, Missed, AtLeastLate };
        Kind kind = Kind::None;
        int ms = 0; // how late or early, rounded; 0 for None and Missed
    };

    // A run state (the level's GameplayScript) not seen before is a new run: the level's turns are
    // read from the beat map it names (at the level's start, so no tap waits for the file) and the
    // old run's offsets go.
    void Prepare(const engine::Component* run, const std::string& beatMap);
    // The first tap of a stretch at this music time: a new run is prepared, else the taps of
    // the stretch before are settled.
    void StretchStarted(double musicTime, const engine::Component* run, const std::string& beatMap);
    // The turns of the prepared run's level (empty without a beat map).
    const std::vector<double>& turns() const { return turns_; }
    // A tap at this music time; `gameTime` is its game time, which places a tap after a death
    // (the music has stopped by then) against the turn the cube died at.
    void Tapped(double musicTime, std::optional<double> gameTime = std::nullopt);
    // The run ended (a death) at this music time and game time; `leftTrack` is the game time the
    // cube left the track, for a fall.
    void Ended(double musicTime, std::optional<double> gameTime = std::nullopt,
               std::optional<double> leftTrack = std::nullopt);

    // The turn due last before the end: late, early, missed, or None when no turn was due yet or
    // the level has no beat map.
    Verdict LastTurn() const;
    // Seconds, positive when late, over every turn of the run that had a tap.
    std::optional<double> AverageOffset() const;
    // Settles the stretch at this music time (a level completed) and gives the average.
    std::optional<double> FinishRun(double musicTime);

    // For a moment after a death (the HUD is off by then) a tap still tells how late the turn was.
    void InputUpdate() override;

    static void Bind(engine::TypeBuilder<TurnTiming>& type);

private:
    // How long after a death a tap is still taken.
    static constexpr double kListenAfterDeath = 1.0;
    // The tap matched to turn k, or -1.
    int TapFor(size_t k) const;
    double Before(size_t k) const;
    double After(size_t k) const;
    void Settle(double until);
    // The turn the run ended at without a tap, if it did.
    std::optional<size_t> MissedTurn() const;
    // How a turn without a tap in its window went: late by the first tap after the death, at
    // least late by where the cube left the track when the tap came after the window, or missed.
    Verdict MissedVerdict(size_t k) const;

    engine::Ref<engine::Component> run_;
    std::vector<double> turns_;
    std::vector<double> taps_;    // this stretch
    std::vector<double> offsets_; // settled stretches
    double start_ = 0;            // music time of the stretch's first tap
    double end_ = 0;
    bool ended_ = false;
    std::optional<double> endGame_;   // game time of the death
    std::optional<double> lateTap_;   // music time of the first tap after the death
    std::optional<double> leftTrack_; // music time the falling cube left the track
    bool fresh_ = false;              // prepared, no stretch yet
};

} // namespace game
