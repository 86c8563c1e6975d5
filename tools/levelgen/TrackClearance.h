#pragma once
#include <utility>
#include <vector>

#include "tools/levelgen/CameraPlanner.h"
#include "tools/levelgen/PropBounds.h"
#include "tools/levelgen/TrackLayout.h"

namespace levelgen {

// The room decorations keep out of: the space the track sweeps (each leg's blocks and the cube
// running on them, the finish gate and the risers' way up, with a margin round it) and the
// camera's lines of sight to the cube as the planned camera runs.
class TrackClearance {
public:
    static constexpr double kMargin = 1.0;   // round the track's blocks and the cube, sideways
    static constexpr double kHeadroom = 3.0; // above the track surface
    static constexpr double kUnder = 3.0;    // below the blocks: a roof just under them reads as the track's floor
    static constexpr int kSightEvery = 5;    // physics steps between two sight lines

    TrackClearance(const TrackLayout& layout, const CameraPlanner& camera);

    bool InTrack(const Box3& b) const;
    bool InSight(const Box3& b) const;
    bool Clear(const Box3& b) const { return !InTrack(b) && !InSight(b); }
    const std::vector<Box3>& swept() const { return swept_; }
    const std::vector<std::pair<Vec3, Vec3>>& sightLines() const { return sight_; }

private:
    std::vector<Box3> swept_;
    std::vector<std::pair<Vec3, Vec3>> sight_;
    Box3 sightBox_; // round every sight line, to turn most boxes away at once
};

} // namespace levelgen
