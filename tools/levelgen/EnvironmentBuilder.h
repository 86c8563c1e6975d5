#pragma once
#include <string>

#include "tools/common/Random.h"
#include "tools/levelgen/CameraPlanner.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/SceneJson.h"
#include "tools/levelgen/Theme.h"
#include "tools/levelgen/TrackLayout.h"

namespace levelgen {

// What the environment holds, for the generator's report and the tests.
struct EnvironmentCounts {
    int blocks = 0, tiles = 0, walls = 0, gold = 0, diamonds = 0, airSections = 0, risers = 0, flyers = 0,
        camChanges = 0;
};

// Builds the level's environment: everything the revive re-creates from its template — track
// blocks (layer 9), corner walls (layer 8), gold, diamonds, air and camera volumes, rising and
// flying blocks, and the finish with its end volumes.
class EnvironmentBuilder {
public:
    EnvironmentBuilder(const TrackLayout& layout, const LevelDescription& level, const Theme& theme,
                       std::string goldEffect, std::string diamondEffect);

    // The camera volumes follow this plan; without one the environment has none.
    void SetCameraPlan(const CameraPlanner* camera) { camera_ = camera; }
    Json Build();
    const EnvironmentCounts& counts() const { return counts_; }

private:
    // A layer-9 block whose surface starts at `from` and runs `length` along `dir`, with tiles.
    Json Block(const std::string& name, const Vec3& from, const Vec3& dir, double length, bool glowTiles = false);
    Json Wall(const Leg& leg);
    Json Gold(const Vec3& at);
    Json Diamond(const Vec3& at);
    Json Volume(const std::string& name, const std::string& tag, const Vec3& at, const Vec3& dir, double height = 4);
    Json RiserObject(const Leg& leg);
    Json Flyer(double arrival);
    Json Finish(Json& environment);
    void AddTrack(Json& track);
    void AddPickups(Json& pickups);
    void AddVolumes(Json& volumes);
    void AddMovers(Json& movers);

    const TrackLayout& layout_;
    const LevelDescription& level_;
    const Theme& theme_;
    std::string goldEffect_, diamondEffect_;
    tools::Random random_;
    EnvironmentCounts counts_;
    const CameraPlanner* camera_ = nullptr;
    double tileDrop_ = 0.0; // how far the tiles of the leg being laid sit below the others
};

} // namespace levelgen
