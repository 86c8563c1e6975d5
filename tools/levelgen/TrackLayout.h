#pragma once
#include <vector>

#include "tools/common/BeatMapFile.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/Vec3.h"

namespace levelgen {

// A drop inside a leg: the cube runs off the upper edge, falls with gravity and lands on the
// lower part of the same leg, still travelling at its speed, so the beats stay where they were.
struct AirDrop {
    double edge = 0;       // distance from the leg start where the upper part ends
    double lowerStart = 0; // where the lower part begins
    double landing = 0;    // where the cube touches down
    double triggerIn = 0;  // the first "AirTrigger" (input off, no death)
    double triggerOut = 0; // the second one (control back)
    double drop = 0;       // height lost
};

// A piece of a leg that waits below the track and rises into place before the cube gets there.
struct Riser {
    double from = 0, to = 0; // distances from the leg start
    double triggerTime = 0;  // music time at which the cube starts it
};

// One straight run between two turns.
struct Leg {
    Vec3 start;        // centre of the track surface at the leg's first corner
    Vec3 dir;          // (-1, 0, 0) or (0, 0, -1)
    double length = 0; // to the next corner
    double t0 = 0, t1 = 0;
    bool hasAir = false;
    AirDrop air;
    bool hasRiser = false;
    Riser riser;
    bool last = false; // the run-out after the last turn

    // Surface height at distance s (the fall follows the cube's parabola).
    double SurfaceY(double s) const;
    double EndY() const { return hasAir ? start.y - air.drop : start.y; }
};

// Where the track goes: one leg per gap between turns, the first leg = speed × first turn time
// (the music starts on the first tap at the start point), alternating neg_X / neg_Z.
class TrackLayout {
public:
    static constexpr double kWidth = 1.3;
    static constexpr double kGravity = 9.81;
    static constexpr double kCubeHalf = 0.25;

    TrackLayout(const LevelDescription& level, const tools::BeatMap& beats);

    const std::vector<Leg>& legs() const { return legs_; }
    double speed() const { return speed_; }
    // Music time at which the level is complete (a whole number of 2 s, see onePercentRate()).
    double endTime() const { return endTime_; }
    // Seconds per percent: 100 percent lands exactly on endTime() with 0.02 s physics steps.
    double onePercentRate() const;
    // Where the cube's centre line is at music time t (on the surface).
    Vec3 PointAt(double t) const;
    const Leg& LegAt(double t) const;
    // True when t falls inside an air section (between its two triggers).
    bool InAir(double t, double margin = 0) const;
    // Checkpoints are saved by the progress clock at 50 and 75 percent.
    bool NearCheckpoint(double t, double margin) const;

private:
    void PlanAir(const LevelDescription& level);
    void PlanRisers(const LevelDescription& level);
    void PlaceLegs();

    double speed_;
    double endTime_;
    std::vector<Leg> legs_;
};

} // namespace levelgen
