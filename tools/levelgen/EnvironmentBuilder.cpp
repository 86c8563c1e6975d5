/*
 * Turns the track layout into the JSON tree of the level's surroundings. Build makes a group each
 * for track, pickups, volumes and movers, fills them from the layout's legs, and then makes the
 * finish. Positions come from the layout, by distance along a leg or by music time, while the
 * level's sections say where gold, diamonds and flyers are wanted. Some state runs through the
 * calls: tileDrop_ is set by AddTrack and read by Block, counts_ tallies what was made, and
 * random_ is drawn from by AddMovers and then Finish, so swapping those two changes the random
 * results.
 */
#include "tools/levelgen/EnvironmentBuilder.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

constexpr double kW = TrackLayout::kWidth;
constexpr double kBlockHeight = 0.6;
// Consecutive legs overlap at their corner; the tiles of every other leg sit this much lower, so
// the two layers of tiles there do not fight over the same depth.
constexpr double kCornerDrop = 0.004;

// Size of a box that is `along` long in the leg's direction.
Vec3 AlongSize(const Vec3& dir, double along, double height, double across) {
    // Legs run along X or Z, so the direction only decides which axis gets the length; its sign
    // drops out. 5 long, 0.6 high and 2 across becomes (5, 0.6, 2) along X and (2, 0.6, 5) along
    // Z.
    return dir.x != 0 ? Vec3{along, height, across} : Vec3{across, height, along};
}

Vec3 Across(const Vec3& dir) { return dir.x != 0 ? Vec3{0, 0, 1} : Vec3{1, 0, 0}; }

} // namespace

EnvironmentBuilder::EnvironmentBuilder(const TrackLayout& layout, const LevelDescription& level, const Theme& theme,
                                       std::string goldEffect, std::string diamondEffect)
    : layout_(layout),
      level_(level),
      theme_(theme),
      goldEffect_(std::move(goldEffect)),
      diamondEffect_(std::move(diamondEffect)),
      random_(level.seed * 7919u + 17u) {}

// `from` lies on the surface at the near end, not in the middle. The block is sunk by half its
// height so that its top is level with from.y, and its single collision box ignores tile gaps and
// tileDrop_.
Json EnvironmentBuilder::Block(const std::string& name, const Vec3& from, const Vec3& dir, double length,
                               bool glowTiles) {
    Vec3 centre = from + dir * (length / 2);
    centre.y = from.y - kBlockHeight / 2;
    Json block = SceneJson::Object(name, centre);
    block["layer"] = 9;
    SceneJson::AddComponent(block, SceneJson::Box(AlongSize(dir, length, kBlockHeight, kW)));
    // A dark base shows as grout between the tiles and as a rim along the sides.
    SceneJson::AddChild(block, SceneJson::Piece("Base", "Box", theme_.trim, {0, -0.06, 0},
                                                AlongSize(dir, length, kBlockHeight - 0.12, kW)));
    // Rounds to the nearest whole number of tiles, at least one, and stretches them to fit: length
    // 5 gives 5 / 1.6 = 3.1, so 3 tiles of 1.67 centred at -1.67, 0 and 1.67. A length of 0.5
    // still gets one tile.
    const int n = std::max(1, static_cast<int>(std::lround(length / 1.6)));
    const double tile = length / n;
    for (int k = 0; k < n; ++k) {
        Vec3 local = dir * (-length / 2 + (k + 0.5) * tile);
        // The tile is 0.14 thick, so at 0.3 - 0.07 its top is flush with the collision box before
        // the drop. Its underside, at 0.16, reaches just below the base's top at 0.18, which
        // leaves no slit between them.
        local.y = kBlockHeight / 2 - 0.07 - tileDrop_;
        const Rgb& c = (k % 2 == 0) ? theme_.tileA : theme_.tileB;
        Json piece = SceneJson::Piece("Tile", "Box", c, local, AlongSize(dir, tile - 0.07, 0.14, kW - 0.1));
        // Relies on Piece putting the mesh first among its components.
        if (glowTiles) piece["components"][0]["emission"] = SceneJson::Color(theme_.wallGlow.Scaled(0.35));
        SceneJson::AddChild(block, std::move(piece));
        ++counts_.tiles;
    }
    ++counts_.blocks;
    return block;
}

Json EnvironmentBuilder::Wall(const Leg& leg) {
    const Vec3 corner = leg.start + leg.dir * leg.length;
    const double depth = 0.5;
    // The near face ends up 0.3 beyond the corner square, which reaches kW / 2 past the corner;
    // half the depth is added because positions are centres.
    Vec3 at = corner + leg.dir * (kW / 2 + 0.3 + depth / 2);
    const double height = 1.0;
    // EndY, not the start's height, because a leg may drop on the way. The stone reaches from 0.3
    // below the track to 0.7 above it.
    at.y = leg.EndY() + height / 2 - 0.3;
    Json wall = SceneJson::Object("Wall", at);
    wall["layer"] = 8;
    SceneJson::AddComponent(wall, SceneJson::Box(AlongSize(leg.dir, depth, height, kW + 0.3)));
    SceneJson::AddChild(
        wall, SceneJson::Piece("Stone", "Box", theme_.wall, {0, 0, 0}, AlongSize(leg.dir, depth, height, kW + 0.3)));
    Json cap = SceneJson::Object("Glow", {0, height / 2 + 0.05, 0});
    SceneJson::SetScale(cap, AlongSize(leg.dir, depth + 0.1, 0.1, kW + 0.4));
    SceneJson::AddComponent(cap, SceneJson::GlowMesh("Box", theme_.wallGlow, theme_.wallGlow));
    SceneJson::AddChild(wall, std::move(cap));
    ++counts_.walls;
    return wall;
}

Json EnvironmentBuilder::Gold(const Vec3& at) {
    Json gold = SceneJson::Object("Gold", at + Vec3{0, 0.45, 0});
    gold["layer"] = 2;
    SceneJson::AddComponent(gold, SceneJson::Box({0.7, 0.8, 0.7}, true));
    SceneJson::AddComponent(gold, Json{{"type", "GoldTriggerHandler"}, {"effect", goldEffect_}});
    // The coin spins; its pickup volume stands still, so the physics never has to move it.
    Json spin = SceneJson::Object("Spin");
    SceneJson::AddComponent(spin, Json{{"type", "Rotate"}, {"speed", 160}});
    Json disc = SceneJson::Object("Coin");
    SceneJson::SetRotation(disc, {90, 0, 0});
    SceneJson::SetScale(disc, {0.4, 0.05, 0.4});
    SceneJson::AddComponent(disc, SceneJson::GlowMesh("Cylinder", {1.0, 0.8, 0.2}, {0.55, 0.38, 0.05}, true));
    SceneJson::AddChild(spin, std::move(disc));
    SceneJson::AddChild(gold, std::move(spin));
    ++counts_.gold;
    return gold;
}

Json EnvironmentBuilder::Diamond(const Vec3& at) {
    Json d = SceneJson::Object("Diamond", at + Vec3{0, 0.55, 0});
    d["layer"] = 2;
    SceneJson::AddComponent(d, SceneJson::Box({0.8, 1.0, 0.8}, true));
    SceneJson::AddComponent(d, Json{{"type", "DiamondTriggerHandler"}, {"effect", diamondEffect_}});
    Json spin = SceneJson::Object("Spin");
    SceneJson::AddComponent(spin, Json{{"type", "RotateAlways"}, {"speed", 3}, {"yRotation", true}});
    Json gem = SceneJson::Object("Gem");
    SceneJson::SetRotation(gem, {45, 0, 45});
    SceneJson::SetScale(gem, {0.36, 0.36, 0.36});
    SceneJson::AddComponent(gem, SceneJson::GlowMesh("Box", {0.55, 0.95, 1.0}, {0.2, 0.6, 0.8}, true));
    SceneJson::AddChild(spin, std::move(gem));
    SceneJson::AddChild(d, std::move(spin));
    ++counts_.diamonds;
    return d;
}

Json EnvironmentBuilder::Volume(const std::string& name, const std::string& tag, const Vec3& at, const Vec3& dir,
                                double height) {
    // Lifts the box so that its bottom is 0.5 below the point whatever the height: 6 high spans
    // -0.5 to 5.5.
    Json v = SceneJson::Object(name, at + Vec3{0, height / 2 - 0.5, 0});
    if (!tag.empty()) v["tag"] = tag;
    v["layer"] = 2;
    // CameraPlanner::kVolumeAhead depends on the 0.4: half of it plus half the player's 0.5 box is
    // the 0.45 at which the cube first touches.
    SceneJson::AddComponent(v, SceneJson::Box(AlongSize(dir, 0.4, height, kW + 0.8), true));
    return v;
}

void EnvironmentBuilder::AddTrack(Json& track) {
    const auto& legs = layout_.legs();
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        // The first leg gets 3 units of track behind the start. The others reach back, and all but
        // the last reach forward, by half a width, so two legs together fill their corner.
        const double before = i == 0 ? 3.0 : kW / 2;
        const double after = leg.last ? 0.0 : kW / 2;
        const std::string name = "Leg" + std::to_string(i);
        const Vec3 begin = leg.start - leg.dir * before;
        // Block reads this member, so it has to be set before the leg's blocks are built. The
        // reset after the loop keeps the last leg's drop off the risers' blocks.
        tileDrop_ = i % 2 ? kCornerDrop : 0.0;
        if (leg.hasAir) {
            SceneJson::AddChild(track, Block(name + "Upper", begin, leg.dir, before + leg.air.edge));
            Vec3 lower = leg.start + leg.dir * leg.air.lowerStart;
            lower.y = leg.EndY();
            SceneJson::AddChild(track, Block(name + "Lower", lower, leg.dir, leg.length - leg.air.lowerStart + after));
        } else if (leg.hasRiser) {
            // The stretch from riser.from to riser.to stays open here; RiserObject supplies the
            // moving block for it.
            SceneJson::AddChild(track, Block(name, begin, leg.dir, before + leg.riser.from));
            const Vec3 rest = leg.start + leg.dir * leg.riser.to;
            SceneJson::AddChild(track, Block(name + "Rest", rest, leg.dir, leg.length - leg.riser.to + after));
        } else {
            SceneJson::AddChild(track, Block(name, begin, leg.dir, before + leg.length + after));
        }
        if (!leg.last) SceneJson::AddChild(track, Wall(leg));
    }
    tileDrop_ = 0.0;
}

void EnvironmentBuilder::AddPickups(Json& pickups) {
    const auto& legs = layout_.legs();
    const double speed = layout_.speed();
    // Gold along the legs, kept clear of corners and of the air gaps' upper edge.
    for (const Leg& leg : legs) {
        // The last leg is measured by the time left to the finish, the others by their length to
        // the corner. On a leg of 8 the limit is 6.8 and coins land at 1.4, 3.6 and 5.8.
        const double end = leg.last ? (layout_.endTime() - leg.t0) * speed - 1.0 : leg.length - 1.2;
        for (double s = 1.4; s < end; s += 2.2) {
            const double t = leg.t0 + s / speed;
            if (!level_.SectionAt(t).gold) continue;
            if (leg.hasAir && s > leg.air.edge - 0.6 && s < leg.air.landing + 0.4) continue;
            Vec3 p = leg.start + leg.dir * s;
            p.y = leg.SurfaceY(s);
            SceneJson::AddChild(pickups, Gold(p));
        }
        if (leg.hasAir) { // a little arc of gold through the fall
            for (double f : {0.3, 0.55, 0.8}) {
                const double s = leg.air.edge + TrackLayout::kCubeHalf + f * (leg.air.landing - leg.air.edge);
                Vec3 p = leg.start + leg.dir * s;
                p.y = leg.SurfaceY(s) - 0.1;
                SceneJson::AddChild(pickups, Gold(p));
            }
        }
    }
    // Diamonds where the level is hardest: mid-fall, over the risers, then on the shortest legs.
    std::vector<Vec3> spots;
    for (const Leg& leg : legs) {
        if (!level_.SectionAt(leg.t0).diamonds) continue;
        if (leg.hasAir) {
            const double s = leg.air.edge + TrackLayout::kCubeHalf + 0.45 * (leg.air.landing - leg.air.edge);
            Vec3 p = leg.start + leg.dir * s;
            p.y = leg.SurfaceY(s) - 0.15;
            spots.push_back(p);
        }
        if (leg.hasRiser) {
            Vec3 p = leg.start + leg.dir * ((leg.riser.from + leg.riser.to) / 2);
            spots.push_back(p);
        }
    }
    // With too few air gaps and risers, spots are filled up to three from the shortest plain legs,
    // leaving out the first two and the last. Writing i + 1 < size() avoids size() - 1, which
    // would wrap around on an empty list.
    if (spots.size() < 3) {
        std::vector<const Leg*> shortest;
        for (size_t i = 2; i + 1 < legs.size(); ++i)
            if (!legs[i].hasAir && !legs[i].hasRiser) shortest.push_back(&legs[i]);
        std::stable_sort(shortest.begin(), shortest.end(),
                         [](const Leg* a, const Leg* b) { return a->length < b->length; });
        for (const Leg* leg : shortest) {
            if (spots.size() >= 3) break;
            Vec3 p = leg->start + leg->dir * (leg->length / 2);
            spots.push_back(p);
        }
    }
    // Spots are in leg order here, so the cut to six drops the latest ones.
    if (spots.size() > 6) spots.resize(6);
    for (const Vec3& p : spots) SceneJson::AddChild(pickups, Diamond(p));
}

void EnvironmentBuilder::AddVolumes(Json& volumes) {
    const double speed = layout_.speed();
    for (const Leg& leg : layout_.legs()) {
        if (!leg.hasAir) continue;
        for (double s : {leg.air.triggerIn, leg.air.triggerOut}) {
            Vec3 p = leg.start + leg.dir * s;
            p.y = leg.SurfaceY(s);
            Json v = Volume(s == leg.air.triggerIn ? "AirIn" : "AirOut", "AirTrigger", p, leg.dir);
            SceneJson::AddComponent(v, Json{{"type", "AirTrigger"}});
            SceneJson::AddChild(volumes, std::move(v));
        }
        ++counts_.airSections;
    }
    if (!camera_) return;
    // The camera's change of view for each leg that has one, where the plan starts it.
    const auto& plan = camera_->legs();
    for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].view < 0) continue;
        // triggerTime is when the cube's front touches the volume, but a volume is placed by its
        // centre, so the distance between is turned into time. At 9 units per second, 0.45 is 0.05
        // s.
        const double t = plan[i].triggerTime + CameraPlanner::kVolumeAhead / speed;
        const Leg& leg = layout_.LegAt(t);
        Json v = Volume("CamView" + std::to_string(i), "CamViewChanger", layout_.PointAt(t), leg.dir, 6);
        SceneJson::AddComponent(v, Json{{"type", "CamViewChanger"},
                                        {"camState", "CHANGEVIEW"},
                                        {"viewIndex", plan[i].view},
                                        {"updateCamSpeed", true},
                                        {"camSpeed", camera_->views()[static_cast<size_t>(plan[i].view)].speed}});
        SceneJson::AddChild(volumes, std::move(v));
        ++counts_.camChanges;
    }
}

Json EnvironmentBuilder::RiserObject(const Leg& leg) {
    const double drop = 6.0;
    const Vec3 from = leg.start + leg.dir * leg.riser.from;
    const double length = leg.riser.to - leg.riser.from;
    Vec3 home = from + leg.dir * (length / 2);
    // The riser waits `drop` below its place, and targetPos below uses the same value; change them
    // together.
    Vec3 root = home - Vec3{0, drop, 0};
    Json riser = SceneJson::Object("Riser", root);
    riser["tag"] = "FixedTween";
    riser["layer"] = 2;
    // The starting volume sits on the track ahead of the cube, wherever the riser waits.
    const Vec3 trigger = layout_.PointAt(leg.riser.triggerTime) + Vec3{0, 1.0, 0};
    const Leg& triggerLeg = layout_.LegAt(leg.riser.triggerTime);
    // The volume's centre is relative to the riser, so the root is subtracted: with the trigger
    // point at height 1 and the root at -6, it sits 7 above the riser. Its direction comes from
    // the leg it lies on, which need not be the riser's.
    SceneJson::AddComponent(riser, SceneJson::Box(AlongSize(triggerLeg.dir, 0.4, 3, kW + 0.8), true, trigger - root));
    // It moves, and so do its volume and its block: kinematic bodies, which the physics expects to move.
    SceneJson::AddComponent(riser, SceneJson::KinematicBody());
    SceneJson::AddComponent(riser, Json{{"type", "TweenMovement"},
                                        {"state", "REACHPOINT"},
                                        {"targetPos", SceneJson::Array({0, drop, 0})},
                                        {"speed", 0.12},
                                        {"maxFixedDelay", 0.1}});
    // Minus half the length along the leg: Block measures from the near end, so the block comes
    // out centred on the riser with its surface at the riser's height.
    Vec3 local = from - home;
    local.y = 0;
    Json block = Block("Block", local, leg.dir, length, true);
    SceneJson::AddComponent(block, SceneJson::KinematicBody());
    SceneJson::AddChild(riser, std::move(block));
    ++counts_.risers;
    return riser;
}

// A pair of lamp posts that waits 9 above the track point the cube reaches at `arrival`. Its
// starting volume lies 1.6 s earlier on the track, so `arrival` must be later than that; AddMovers
// starts at 4.
Json EnvironmentBuilder::Flyer(double arrival) {
    const Leg& leg = layout_.LegAt(arrival);
    const Vec3 home = layout_.PointAt(arrival);
    const double rise = 9.0;
    Json flyer = SceneJson::Object("Flyer", home + Vec3{0, rise, 0});
    flyer["tag"] = "RandomTween";
    flyer["layer"] = 2;
    const Vec3 trigger = layout_.PointAt(arrival - 1.6) + Vec3{0, 1.0, 0};
    const Leg& triggerLeg = layout_.LegAt(arrival - 1.6);
    SceneJson::AddComponent(
        flyer, SceneJson::Box(AlongSize(triggerLeg.dir, 0.4, 3, kW + 0.8), true, trigger - (home + Vec3{0, rise, 0})));
    SceneJson::AddComponent(flyer, SceneJson::KinematicBody());
    SceneJson::AddComponent(flyer, Json{{"type", "TweenMovement"},
                                        {"state", "REACHPOINT"},
                                        {"targetPos", SceneJson::Array({0, -rise, 0})},
                                        {"speed", 0.08},
                                        {"minRandDelay", 0.0},
                                        {"maxRandDelay", 0.5}});
    const Vec3 side = Across(leg.dir);
    for (double sign : {-1.0, 1.0}) {
        const Vec3 at = side * (sign * (kW / 2 + 0.75)) + Vec3{0, 0.2, 0};
        SceneJson::AddChild(flyer, SceneJson::Piece("Post", "Box", theme_.accentA, at, {0.32, 1.6, 0.32}));
        Json lamp = SceneJson::Object("Lamp", at + Vec3{0, 0.95, 0});
        SceneJson::SetScale(lamp, {0.34, 0.34, 0.34});
        SceneJson::AddComponent(lamp, SceneJson::GlowMesh("Sphere", theme_.glow, theme_.glow));
        SceneJson::AddChild(flyer, std::move(lamp));
    }
    ++counts_.flyers;
    return flyer;
}

void EnvironmentBuilder::AddMovers(Json& movers) {
    for (const Leg& leg : layout_.legs())
        if (leg.hasRiser) SceneJson::AddChild(movers, RiserObject(leg));
    double next = 4.0;
    for (double t = 4.0; t < layout_.endTime() - 3; t += 0.5) {
        // The second InAir test is for the starting volume, which would otherwise stand where the
        // cube is falling.
        if (t < next || !level_.SectionAt(t).flyers || layout_.InAir(t, 1.0) || layout_.InAir(t - 1.6, 0.3)) continue;
        const Leg& leg = layout_.LegAt(t);
        const double s = (t - leg.t0) * layout_.speed();
        if (s < 1.5 || (leg.t1 - t) * layout_.speed() < 1.5 || leg.hasRiser) continue;
        SceneJson::AddChild(movers, Flyer(t));
        // The wait is in effect rounded up to the half-second grid: placed at 4.0 with a draw of
        // 2.7, the next try is at 7.0. A number is drawn only for a placed flyer, so one more or
        // less also shifts the later flyers and the confetti.
        next = t + random_.Range(2.5, 4.5);
    }
}

Json EnvironmentBuilder::Finish(Json& environment) {
    const double end = layout_.endTime();
    const Leg& leg = layout_.LegAt(end);
    const Vec3 at = layout_.PointAt(end);
    Json finish = SceneJson::Object("Finish");
    // In the order the cube meets them: camera stop 0.05 s before the end, completion at the end,
    // end point 0.3 s after.
    SceneJson::AddChild(finish, Volume("StopCamFollow", "StopCamFollow", layout_.PointAt(end - 0.05), leg.dir));
    SceneJson::AddChild(finish, Volume("LevelComplete", "LevelComplete", at, leg.dir));
    Json endPoint = Volume("EndPoint", "EndPoint", layout_.PointAt(end + 0.3), leg.dir);
    SceneJson::AddComponent(endPoint, Json{{"type", "LevelEnd"}, {"finalRotation", 0}});
    SceneJson::AddChild(finish, std::move(endPoint));

    // The gate and a burst of confetti switched on as the cube passes it.
    const Vec3 side = Across(leg.dir);
    Json gate = SceneJson::Object("Gate", at);
    for (double sign : {-1.0, 1.0})
        SceneJson::AddChild(gate, SceneJson::Piece("Pillar", "Box", theme_.wall,
                                                   side * (sign * (kW / 2 + 0.5)) + Vec3{0, 1.2, 0}, {0.4, 2.8, 0.4}));
    Json bar = SceneJson::Object("Bar", {0, 2.7, 0});
    SceneJson::SetScale(bar, AlongSize(leg.dir, 0.35, 0.35, kW + 1.4));
    SceneJson::AddComponent(bar, SceneJson::GlowMesh("Box", theme_.wallGlow, theme_.wallGlow));
    SceneJson::AddChild(gate, std::move(bar));
    SceneJson::AddChild(finish, std::move(gate));

    Json confetti = SceneJson::Object("Confetti", at);
    Json switcher = Volume("Celebrate", "", at, leg.dir);
    Json effects = Json::array();
    const Rgb colours[] = {theme_.wallGlow, theme_.glow, theme_.accentA, {1, 1, 1}, theme_.trim};
    for (int i = 0; i < 28; ++i) {
        const std::string id = "confetti" + std::to_string(i);
        // Braces fix the order of evaluation, so the draws go to x, y and z in turn and the same
        // seed gives the same burst.
        Json bit = SceneJson::Object("Bit", {random_.Range(-2, 2), random_.Range(0.2, 1.5), random_.Range(-2, 2)});
        bit["id"] = id;
        bit["active"] = false;
        SceneJson::SetScale(bit, {0.16, 0.16, 0.05});
        SceneJson::AddComponent(bit, SceneJson::GlowMesh("Box", colours[i % 5], colours[i % 5].Scaled(0.4)));
        SceneJson::AddComponent(
            bit, Json{{"type", "MoveInDir"}, {"state", "pos_Y"}, {"speed", random_.Range(1.2, 3.0)}, {"global", true}});
        SceneJson::AddComponent(
            bit,
            Json{{"type", "RotateAlways"}, {"speed", random_.Range(3, 9)}, {"xRotation", true}, {"zRotation", true}});
        SceneJson::AddComponent(bit, Json{{"type", "TimelyDisableRender"}, {"disableTime", 3.5}});
        SceneJson::AddChild(confetti, std::move(bit));
        // The switcher refers to each bit by this id, so the ids must differ from one another and
        // match the one set on the bit.
        effects.push_back(SceneJson::Ref(id));
    }
    SceneJson::AddComponent(switcher, Json{{"type", "EffectTriggerActivator"}, {"effects", effects}});
    SceneJson::AddChild(finish, std::move(switcher));
    SceneJson::AddChild(environment, std::move(confetti));
    return finish;
}

Json EnvironmentBuilder::Build() {
    Json env = SceneJson::Object("Environment");
    Json track = SceneJson::Object("Track");
    Json pickups = SceneJson::Object("Pickups");
    Json volumes = SceneJson::Object("Volumes");
    Json movers = SceneJson::Object("Movers");
    AddTrack(track);
    AddPickups(pickups);
    AddVolumes(volumes);
    AddMovers(movers);
    Json finish = Finish(env);
    SceneJson::AddChild(env, std::move(track));
    SceneJson::AddChild(env, std::move(pickups));
    SceneJson::AddChild(env, std::move(volumes));
    SceneJson::AddChild(env, std::move(movers));
    SceneJson::AddChild(env, std::move(finish));
    return env;
}

} // namespace levelgen
