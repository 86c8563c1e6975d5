#pragma once
#include "tools/common/Random.h"
#include "tools/levelgen/PropFactory.h"
#include "tools/levelgen/SceneJson.h"
#include "tools/levelgen/Theme.h"
#include "tools/levelgen/TrackClearance.h"
#include "tools/levelgen/TrackLayout.h"

namespace levelgen {

// Scatters the theme's scenery around the track: a floor far below, tall props that keep clear of
// the track's space and of the camera's lines of sight to the cube, small hovering pieces and far backdrops. The
// scenery is not part of the environment template: a revive leaves it as it is.
class SceneryBuilder {
public:
    // Seconds a level's scenery is expected to be seen before the first tap.
    static constexpr double kWaitSeconds = 20;

    SceneryBuilder(const TrackLayout& layout, const Theme& theme, unsigned seed, const TrackClearance& clearance);

    Json Build();
    int propCount() const { return props_; }
    // Props left out because they would stand in the track's space or the camera's view.
    int droppedCount() const { return dropped_; }
    double groundY() const { return groundY_; }

private:
    // Horizontal distance from (x, z) to the nearest track leg.
    double DistanceToTrack(double x, double z) const;
    bool Clear(double x, double z, double clearance) const;
    // Adds a prop to `group` unless it is null or not clear of the track and the camera's view.
    bool Place(Json& group, Json prop);

    const TrackLayout& layout_;
    const Theme& theme_;
    const TrackClearance& clearance_;
    tools::Random random_;
    PropFactory factory_;
    double seconds_;
    int dropped_ = 0;
    double groundY_ = -14;
    int props_ = 0;
};

} // namespace levelgen
