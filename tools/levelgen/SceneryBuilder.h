#pragma once
#include "tools/common/Random.h"
#include "tools/levelgen/PropFactory.h"
#include "tools/levelgen/SceneJson.h"
#include "tools/levelgen/Theme.h"
#include "tools/levelgen/TrackLayout.h"

namespace levelgen {

// Scatters the theme's scenery around the track: a floor far below, tall props that keep clear of
// the track and of the camera's line to the cube, small hovering pieces and far backdrops. The
// scenery is not part of the environment template: a revive leaves it as it is.
class SceneryBuilder {
public:
    SceneryBuilder(const TrackLayout& layout, const Theme& theme, unsigned seed);

    Json Build();
    int propCount() const { return props_; }
    double groundY() const { return groundY_; }

private:
    // Horizontal distance from (x, z) to the nearest track leg, looking at legs near `hint`.
    double DistanceToTrack(double x, double z, size_t hint) const;
    bool Clear(double x, double z, size_t hint, double clearance) const;

    const TrackLayout& layout_;
    const Theme& theme_;
    tools::Random random_;
    PropFactory factory_;
    double groundY_ = -14;
    int props_ = 0;
};

} // namespace levelgen
