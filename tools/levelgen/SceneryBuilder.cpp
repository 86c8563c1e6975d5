/*
 * Places a theme's props along a track and returns them as one scene object. Build walks the legs,
 * draws random spots beside them, asks the factory for a prop and hands it to Place, which checks
 * its bounds against the track and the sight lines before adding it. The builder and the factory
 * draw from the same random stream, so one extra draw shifts whatever is drawn after it. The
 * layout, theme and clearance are held by reference and must outlive the builder.
 */
#include "tools/levelgen/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levelgen {

SceneryBuilder::SceneryBuilder(const TrackLayout& layout, const Theme& theme, unsigned seed,
                               const TrackClearance& clearance)
    : layout_(layout),
      theme_(theme),
      clearance_(clearance),
      random_(seed * 104729u + 3u),
      factory_(theme, random_),
      seconds_(layout.endTime() + kWaitSeconds) {
    double lowest = 0;
    // Starting from 0 keeps the floor at least groundDepth below height 0, even when the track
    // only climbs. With legs ending at -2 and -5 and a depth of 12 it lies at -17.
    for (const Leg& leg : layout.legs()) lowest = std::min(lowest, leg.EndY());
    groundY_ = lowest - theme.groundDepth;
}

double SceneryBuilder::DistanceToTrack(double x, double z) const {
    // Every leg: the zigzag comes back within reach of a prop many legs later.
    const auto& legs = layout_.legs();
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        const double ax = leg.start.x, az = leg.start.z;
        const double bx = ax + leg.dir.x * leg.length, bz = az + leg.dir.z * leg.length;
        const double dx = bx - ax, dz = bz - az;
        const double len2 = dx * dx + dz * dz;
        // t is how far along the leg the nearest point lies, held to the leg's ends; a leg of no
        // length counts as its start point. For a leg from (0, 0) to (10, 0) and the point (13,
        // 4), t is 1.3 cut to 1, and the distance is 5.
        const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (z - az) * dz) / len2, 0.0, 1.0) : 0.0;
        const double px = ax + dx * t - x, pz = az + dz * t - z;
        best = std::min(best, std::sqrt(px * px + pz * pz));
    }
    return best;
}

bool SceneryBuilder::Clear(double x, double z, double clearance) const { return DistanceToTrack(x, z) >= clearance; }

bool SceneryBuilder::Place(Json& group, Json prop) {
    // The factory had nothing that fits here, which doesn't count as dropped.
    if (prop.is_null()) return false;
    // What the prop takes up over the level (drifting and bobbing included) stays out of the
    // track's space and of the camera's view of the cube.
    if (!clearance_.Clear(PropBounds::Of(prop, seconds_))) {
        ++dropped_;
        return false;
    }
    SceneJson::AddChild(group, std::move(prop));
    ++props_;
    return true;
}

Json SceneryBuilder::Build() {
    Json scenery = SceneJson::Object("Scenery");
    const auto& legs = layout_.legs();
    // front() and back() need a layout with at least one leg.
    const Vec3 first = legs.front().start, last = legs.back().start + legs.back().dir * legs.back().length;

    if (theme_.hasGround) {
        // One floor under the whole run; the fog melts its far edges into the sky.
        const double margin = 90;
        // Half a unit down with a height of 1 puts the top of a unit box at groundY_, where the
        // tall props stand.
        const Vec3 centre{(first.x + last.x) / 2, groundY_ - 0.5, (first.z + last.z) / 2};
        Json ground = SceneJson::Object("Ground", centre);
        SceneJson::SetScale(ground,
                            {std::abs(first.x - last.x) + 2 * margin, 1, std::abs(first.z - last.z) + 2 * margin});
        Json mesh = SceneJson::Mesh("Box", theme_.ground, false);
        if (theme_.name == "pirate") mesh["emission"] = SceneJson::Color(theme_.ground.Scaled(0.12));
        SceneJson::AddComponent(ground, std::move(mesh));
        SceneJson::AddChild(scenery, std::move(ground));
    }

    Json tall = SceneJson::Object("Props");
    Json small = SceneJson::Object("Floaters");
    Json far = SceneJson::Object("Backdrop");
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        // This relies on legs running along x or z: across is then the other horizontal axis.
        const Vec3 across = leg.dir.x != 0 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
        for (double s = random_.Range(0, 3); s < leg.length; s += random_.Range(2.5, 4.5)) {
            const Vec3 on = leg.start + leg.dir * s;
            const double surface = leg.SurfaceY(std::min(s, leg.length));
            const double sign = random_.Chance(0.5) ? 1.0 : -1.0;
            const double lateral = random_.Range(2.5, 22);
            const Vec3 p = on + across * (sign * lateral);
            // Near the track only low props; tall ones keep well away from the camera's view line.
            const double dist = DistanceToTrack(p.x, p.z);
            // -1e9 means no prop, as it can't pass the height test below. That test wants more
            // than 2.5 of room: with the surface at 0 and the floor at -12, a prop 5 away may
            // reach up to -1.5, which is 10.5 of height.
            double maxTop = dist >= 7 ? surface + 4.0 : dist >= 3 ? surface - 1.5 : -1e9;
            if (theme_.name == "space") {
                if (dist >= 4 && random_.Chance(0.5))
                    Place(tall, factory_.Tall({p.x, surface - random_.Range(4, 12), p.z}, surface - 1.5));
            } else if (maxTop > groundY_ + 2.5 && random_.Chance(0.75)) {
                Place(tall, factory_.Tall({p.x, groundY_, p.z}, maxTop));
            }
            if (random_.Chance(0.35)) {
                const double l2 = random_.Range(1.8, 6);
                const Vec3 q = on + across * (-sign * l2) + Vec3{0, random_.Range(-2.5, 1.5), 0};
                // The spot is at least 1.8 from its own leg, so this only turns away spots that
                // another leg passes close to.
                if (Clear(q.x, q.z, 1.6)) Place(small, factory_.Small({q.x, surface + q.y, q.z}));
            }
        }
        if (theme_.name == "space") { // stars all around, far and near
            for (int k = 0; k < 10; ++k) {
                const double s = random_.Range(0, leg.length);
                const Vec3 on = leg.start + leg.dir * s;
                const Vec3 q = on + across * random_.Range(-40, 40) + Vec3{0, random_.Range(-30, 12), 0};
                if (Clear(q.x, q.z, 3)) Place(small, factory_.Small(q));
            }
        }
        if (i % 3 == 0) {
            const double side = random_.Chance(0.5) ? 1.0 : -1.0;
            const Vec3 on = leg.start + leg.dir * random_.Range(0, leg.length);
            Vec3 q = on + across * (side * random_.Range(30, 55));
            q.y = theme_.name == "space" ? random_.Range(-25, 5) : theme_.hasGround ? groundY_ : -20;
            // Clouds drift well below the track, never between the camera and the cube.
            if (theme_.name == "pirate" || theme_.name == "spring" || theme_.name == "autumn" || theme_.name == "piano")
                q.y = leg.start.y - random_.Range(7, 11);
            // Its own leg is 30 or more away, so the 22 guards against the other legs of the
            // zigzag.
            if (Clear(q.x, q.z, 22)) Place(far, factory_.Backdrop(q));
        }
    }
    SceneJson::AddChild(scenery, std::move(tall));
    SceneJson::AddChild(scenery, std::move(small));
    SceneJson::AddChild(scenery, std::move(far));
    return scenery;
}

} // namespace levelgen
