/*
 * Turns the track and the camera's run into shapes that a prop's box can be tested against. The
 * constructor does the heavy work, making one box per leg and one line for each camera position it
 * samples. Neither the layout nor the camera is kept, so a changed track needs a new object.
 */
#include "tools/levelgen/TrackClearance.h"

#include <algorithm>

namespace levelgen {

TrackClearance::TrackClearance(const TrackLayout& layout, const CameraPlanner& camera) {
    constexpr double kBlockDepth = 0.6, kRiserDrop = 6.0, kWallReach = 1.4;
    const auto& legs = layout.legs();
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        // The first leg's box also covers 3 units behind the start; later ones reach back half a
        // width, over the corner.
        const double before = i == 0 ? 3.0 : TrackLayout::kWidth / 2;
        const double after = leg.last ? 0.0 : TrackLayout::kWidth / 2 + kWallReach;
        const Vec3 across = leg.dir.x != 0 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
        const double side = TrackLayout::kWidth / 2 + kMargin;
        const double high = std::max(leg.start.y, leg.EndY()) + kHeadroom;
        // A level leg at height 0 without a riser gets a box from -3.6 to 3.0; a riser takes the
        // bottom down to -9.6.
        double low = std::min(leg.start.y, leg.EndY()) - kBlockDepth - kUnder;
        if (leg.hasRiser) low -= kRiserDrop;
        Box3 b;
        for (const Vec3& end : {leg.start - leg.dir * before, leg.start + leg.dir * (leg.length + after)})
            for (double s : {-side, side}) {
                Vec3 p = end + across * s;
                p.y = low;
                b.Add(p);
                p.y = high;
                b.Add(p);
            }
        swept_.push_back(b);
    }
    camera.Replay(kSightEvery, [&](const Vec3& from, const Vec3& cube) {
        // The line ends at the cube's near face: what stands round the cube is the track's space.
        const Vec3 d = cube - from;
        const double length = d.Length();
        // For a cube 10 away the line stops at 9.7. Within 0.5 it runs to the cube's own position,
        // which also keeps the division away from zero.
        const Vec3 to = length > 0.5 ? from + d * ((length - 0.3) / length) : cube;
        sight_.emplace_back(from, to);
        sightBox_.Add(from);
        sightBox_.Add(to);
    });
}

bool TrackClearance::InTrack(const Box3& b) const {
    return std::any_of(swept_.begin(), swept_.end(), [&](const Box3& s) { return s.Overlaps(b); });
}

bool TrackClearance::InSight(const Box3& b) const {
    if (!sightBox_.Overlaps(b)) return false;
    return std::any_of(sight_.begin(), sight_.end(),
                       [&](const auto& line) { return b.Crosses(line.first, line.second); });
}

} // namespace levelgen
