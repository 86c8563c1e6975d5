#pragma once
#include <functional>
#include <vector>

#include "tools/levelgen/CameraModel.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/TrackLayout.h"

namespace levelgen {

// Where the level camera looks on each leg. For every leg it picks, among poses of the section's
// style (default, low, high, from the side) turned towards the leg, pulled back and aimed ahead,
// the first one in order of preference under which the replayed camera keeps the cube near the
// middle of a portrait and a landscape screen and the next corner on them; the change starts at
// a camera volume at or a little before the corner. Short zigzags keep the pose they have. A
// landscape screen gets poses of its own (closer in where it can), changed at the same volumes.
class CameraPlanner {
public:
    // One leg's change of view; no change when `view` is -1.
    struct LegCamera {
        int view = -1;
        double triggerTime = 0; // music time at which the cube enters the camera volume
    };
    static constexpr double kPortrait = 720.0 / 1280.0;
    static constexpr double kLandscape = 1280.0 / 720.0;
    // The camera volume's centre lies this far ahead of the cube's centre when the cube enters it.
    static constexpr double kVolumeAhead = 0.45;

    CameraPlanner(const TrackLayout& layout, const LevelDescription& level);

    // views()[0] is the pose the camera starts in (the rig's default pose); wideViews() are the
    // poses of a screen wider than tall, index for index.
    const std::vector<CameraView>& views() const { return views_; }
    const std::vector<CameraView>& wideViews() const { return wideViews_; }
    const std::vector<LegCamera>& legs() const { return legs_; }
    // The plan replayed as the game's camera runs it, from the first tap to the finish, judged
    // with `limits` on a screen of width / height `aspect`.
    FramingCount Check(double aspect, const FramingLimits& limits = {}) const;
    // Every `every` steps of the replay, upright and then wide: the camera's position and the
    // cube's centre.
    void Replay(int every, const std::function<void(const Vec3& camera, const Vec3& cube)>& visit) const;
    // Where the cube's centre is at music time t, and the corner it runs to.
    Vec3 CubeAt(double t) const;
    Vec3 NextCorner(double t) const;

private:
    struct Choice {
        int candidate = -1; // -1: keep the pose
        double lead = 0;
        int bad = 0;
    };
    std::vector<CameraView> Candidates(size_t leg, bool wide) const;
    // Steps the model from t to `to`, judging both screens (or the wide one only); adds the bad
    // steps to `bad`.
    void Run(CameraModel& model, double& t, double to, bool wideOnly, const FramingLimits& limits, int& bad) const;
    bool TriggerFits(double t) const;
    // The plan replayed step by step from the first tap to the finish.
    void Walk(bool wide, const std::function<void(const CameraModel& model, double t)>& visit) const;
    // The first leg's pose, judged from the first tap to `until`.
    CameraView StartingPose(bool wide, double until) const;
    void Plan();
    // The wide poses for the volumes the upright plan placed.
    void PlanWide();

    const TrackLayout& layout_;
    const LevelDescription& level_;
    std::vector<CameraView> views_, wideViews_;
    std::vector<LegCamera> legs_;
};

} // namespace levelgen
