/*
 * Generates a small level from fixture files and checks the JSON that comes out. For each fixture
 * test SetUp runs the generator into an emptied folder and reads the scene and the environment
 * back; the tests then walk those trees and compare them with the beat map and with the counts the
 * generator reports. Walk hands over world positions and Component picks a component by its type.
 * The error tests at the end skip the fixture, call Generate on bad input and look at the
 * exception.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/common/BeatMapError.h"
#include "tools/levelgen/LevelGenError.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

using nlohmann::json;
const std::string kFixtures = TRELLUNE_LEVELGEN_FIXTURES;

// A file that cannot be opened leaves the stream failed, so the parse throws and the calling test
// fails instead of going on with empty data.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Every object of a tree with its world position (no rotations on the way down).
void Walk(const json& o, const std::array<double, 3>& parent,
          const std::function<void(const json&, const std::array<double, 3>&)>& visit) {
    // Positions add up from parent to child: a child at {0, 1, 0} under a parent at {-12, 0, 0} is
    // visited at {-12, 1, 0}. An object without a position sits where its parent does.
    std::array<double, 3> at = parent;
    if (o.contains("position"))
        for (int i = 0; i < 3; ++i) at[i] += o["position"][i].get<double>();
    // The parent is visited before its children; the corner overlap test relies on this to know
    // which block a tile belongs to.
    visit(o, at);
    if (o.contains("children"))
        for (const auto& c : o["children"]) Walk(c, at, visit);
}

// Returns the first component of the type, or null if there is none. The pointer leads into the
// given tree, so it must not outlive that tree.
const json* Component(const json& o, const std::string& type) {
    if (!o.contains("components")) return nullptr;
    for (const auto& c : o["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

class LevelGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests that run side by side do not delete each
        // other's output.
        out_ = std::filesystem::path(TRELLUNE_LEVELGEN_OUT) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Emptied first, so that a file left by an earlier run cannot satisfy a check on what this
        // run writes.
        std::filesystem::remove_all(out_);
        level_ = levelgen::LevelGenerator::Generate(kFixtures + "/short.json", kFixtures + "/short.beats.json",
                                                    out_.string());
        scene_ = ReadJson(level_.scenePath);
        env_ = ReadJson(level_.environmentPath);
    }
    std::filesystem::path out_;
    levelgen::GeneratedLevel level_;
    json scene_, env_;
};

TEST_F(LevelGeneratorTest, CornersLieWhereTheBeatMapPutsTheTurns) {
    // Leg i runs speed x (turn i - turn i-1) along -X, -Z, -X, ...; a wall stands just past each corner.
    const json beats = ReadJson(kFixtures + "/short.beats.json");
    std::vector<std::array<double, 3>> walls;
    // Walls are collected in tree order, and the loop below pairs wall i with turn i, so the
    // generator has to write them in the order of the turns.
    Walk(env_["objects"][0], {0, 0, 0}, [&](const json& o, const std::array<double, 3>& at) {
        if (o.value("name", "") == "Wall") {
            EXPECT_EQ(o["layer"], 8);
            walls.push_back(at);
        }
    });
    ASSERT_EQ(walls.size(), beats["turns"].size());
    double x = 0, z = 0, previous = 0;
    for (size_t i = 0; i < walls.size(); ++i) {
        const double t = beats["turns"][i].get<double>();
        // 6.0 is the speed in the formula above: turns at 2.0 s and 2.5 s give a leg of 3 units.
        const double length = 6.0 * (t - previous);
        previous = t;
        // Even legs run along -X, so the wall keeps the leg's z and lies beyond its end in x. For
        // a corner at x = -12 the wall's centre must be between -14 and -12.9.
        if (i % 2 == 0) {
            x -= length;
            EXPECT_NEAR(walls[i][2], z, 1e-3) << "wall " << i;
            EXPECT_LT(walls[i][0], x - 0.65 - 0.25) << "wall " << i << " must leave room for a late turn";
            EXPECT_GT(walls[i][0], x - 2.0) << "wall " << i << " must stop a missed turn";
        } else {
            // Odd legs are the same check with the axes swapped: x stays and the wall lies beyond
            // the corner in -Z.
            z -= length;
            EXPECT_NEAR(walls[i][0], x, 1e-3) << "wall " << i;
            EXPECT_LT(walls[i][2], z - 0.9);
            EXPECT_GT(walls[i][2], z - 2.0);
        }
    }
}

TEST_F(LevelGeneratorTest, TrackBlocksAreOnTheTrackLayerWithTiles) {
    int blocks = 0, tiles = 0;
    Walk(env_["objects"][0], {0, 0, 0}, [&](const json& o, const std::array<double, 3>&) {
        if (o.value("layer", 0) == 9) {
            ++blocks;
            // A failed ASSERT leaves only this lambda call; the walk goes on with the next object,
            // and the block has already been counted.
            ASSERT_NE(Component(o, "BoxCollider"), nullptr);
            for (const auto& c : o["children"])
                if (c["name"] == "Tile") ++tiles;
        }
    });
    EXPECT_EQ(blocks, level_.counts.blocks);
    // An average over the level: more than three tiles to a block, not a minimum for each one.
    EXPECT_GT(tiles, blocks * 3);
}

// Consecutive legs overlap at their corner; tiles lying over one another there must not share a
// top face, or the two fight over the same depth on screen.
TEST_F(LevelGeneratorTest, TilesThatOverlapAtACornerDoNotShareTheirTop) {
    struct Tile {
        double x, z, halfX, halfZ, top;
        const json* block;
    };
    std::vector<Tile> tiles;
    const json* block = nullptr;
    Walk(env_["objects"][0], {0, 0, 0}, [&](const json& o, const std::array<double, 3>& at) {
        // Blocks come before their tiles in the walk, so this holds the block that the next tiles
        // hang under. It points into env_, which lives as long as the test.
        if (o.value("layer", 0) == 9) block = &o;
        if (o.value("name", "") != "Tile") return;
        const json& scale = o["scale"];
        // Positions are centres, so half the scale reaches the edge, and the top face is y plus
        // half the height.
        tiles.push_back({at[0], at[2], scale[0].get<double>() / 2, scale[2].get<double>() / 2,
                         at[1] + scale[1].get<double>() / 2, block});
    });
    int overlaps = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const Tile &a = tiles[i], &b = tiles[j];
            if (a.block == b.block) continue;
            // Boxes that merely touch do not count: two tiles 1 wide with centres 1 apart give 1
            // >= 0.5 + 0.5 and are skipped.
            if (std::abs(a.x - b.x) >= a.halfX + b.halfX || std::abs(a.z - b.z) >= a.halfZ + b.halfZ) continue;
            ++overlaps;
            EXPECT_GT(std::abs(a.top - b.top), 0.002)
                << "tiles at " << a.x << "," << a.z << " and " << b.x << "," << b.z;
        }
    }
    // Without an overlapping pair the loop would check nothing and still pass.
    EXPECT_GT(overlaps, 0) << "the fixture's corners overlap";
}

TEST_F(LevelGeneratorTest, OnePercentLastsSoThatHundredLandsOnTheEnd) {
    // 0.02 s steps: ceil(rate / 0.02) steps per percent, 100 of them end at endTime.
    const double rate = scene_["objects"][0]["components"][0]["onePercentRate"].get<double>();
    // A rate of 0.35 s takes ceil(17.5) = 18 steps, so one percent really lasts 0.36 s and a
    // hundred last 36 s. Comparing 100 times the bare rate with endTime would miss this rounding.
    const int steps = static_cast<int>(std::ceil(rate / 0.02));
    EXPECT_NEAR(100 * steps * 0.02, level_.endTime, 1e-9);
    EXPECT_GE(level_.endTime, 32.0 + 2.0); // at least a bar after the last turn
}

TEST_F(LevelGeneratorTest, HasDiamondsAirPairsCameraChangesAndTheEndVolumes) {
    std::map<std::string, int> tags;
    int diamonds = 0, fixedTweens = 0;
    Walk(env_["objects"][0], {0, 0, 0}, [&](const json& o, const std::array<double, 3>&) {
        if (o.contains("tag")) ++tags[o["tag"].get<std::string>()];
        if (Component(o, "DiamondTriggerHandler")) ++diamonds;
        if (o.value("tag", "") == "FixedTween") {
            ++fixedTweens;
            EXPECT_NE(Component(o, "TweenMovement"), nullptr);
        }
    });
    // Looking up a tag that was never seen gives 0, so a missing volume fails these checks as a
    // wrong count.
    EXPECT_GE(diamonds, 3);
    EXPECT_GE(tags["AirTrigger"], 2);
    EXPECT_EQ(tags["AirTrigger"] % 2, 0);
    EXPECT_EQ(tags["CamViewChanger"], level_.counts.camChanges);
    EXPECT_EQ(tags["StopCamFollow"], 1);
    EXPECT_EQ(tags["EndPoint"], 1);
    EXPECT_EQ(tags["LevelComplete"], 1);
    EXPECT_GE(fixedTweens + tags["RandomTween"], 1);
}

// Whatever moves a collider makes it a kinematic body; pickups spin a child and leave their
// volume still. Scene and environment alike (the player is moved by its own rigid body).
TEST_F(LevelGeneratorTest, NoStaticColliderMoves) {
    const std::vector<std::string> movers = {"Rotate", "RotateAlways", "MoveInDir", "TweenMovement",
                                             "TweenMovementWithIntervals"};
    int kinematic = 0, pickups = 0;
    // A std::function, because the lambda calls itself. The flag is passed by value: a mover marks
    // itself and everything below it, but neither its parent nor its siblings, which is why a
    // pickup with a spinning child passes.
    std::function<void(const json&, bool)> walk = [&](const json& o, bool moving) {
        for (const auto& m : movers) moving = moving || Component(o, m) != nullptr;
        const json* body = Component(o, "Rigidbody");
        if (Component(o, "BoxCollider") && moving) {
            ASSERT_NE(body, nullptr) << o.value("name", "") << " moves a static collider";
            EXPECT_TRUE(body->value("isKinematic", false)) << o.value("name", "");
            ++kinematic;
        }
        if (Component(o, "GoldTriggerHandler") || Component(o, "DiamondTriggerHandler")) ++pickups;
        if (o.contains("children"))
            for (const auto& c : o["children"]) walk(c, moving);
    };
    for (const auto& o : env_["objects"]) walk(o, false);
    for (const auto& o : scene_["objects"])
        if (!Component(o, "PlayerMovement")) walk(o, false);
    // Diamonds are counted along with gold, so the number may exceed the gold count.
    EXPECT_GE(pickups, level_.counts.gold);
    EXPECT_GE(kinematic, 1) << "the short level has a riser or a flyer";
}

TEST_F(LevelGeneratorTest, TheSceneWiresRunStatePlayerCameraAndEnvironmentTemplate) {
    const json& objects = scene_["objects"];
    const json& run = *Component(objects[0], "GameplayScript");
    EXPECT_EQ(run["player"]["ref"], "player");
    EXPECT_EQ(run["curEnvironment"]["ref"], "env");
    EXPECT_EQ(run["environmentPrefab"], "Levels/ShortLevel-Environment");
    // The game reads the level's turns from the beat map its scene names.
    EXPECT_EQ(run["beatMap"],
              "music/" + ReadJson(kFixtures + "/short.json")["music"].get<std::string>() + ".beats.json");
    // The ref checked above is an id, so an object with that id has to exist among the scene's
    // objects.
    const json* player = nullptr;
    for (const auto& o : objects)
        if (o.value("id", "") == "player") player = &o;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["tag"], "PlayerCube");
    EXPECT_FALSE((*player)["active"].get<bool>());
    const json& move = *Component(*player, "PlayerMovement");
    EXPECT_EQ(move["state"], "neg_X");
    EXPECT_TRUE(move["isforward"].get<bool>());
    EXPECT_EQ(move["characters"].size(), 5u);
    EXPECT_TRUE((*Component(*player, "Rigidbody"))["isKinematic"].get<bool>());
    EXPECT_TRUE(std::filesystem::exists(out_ / "Resources/Levels/ShortLevel-GoldBurst.json"));
}

// The indices in the path count from 0: the second feature of the first section. Only this part of
// the message is compared, so the text around it may change.
TEST(LevelGeneratorErrors, AnUnknownFeatureNamesFileAndField) {
    try {
        levelgen::LevelGenerator::Generate(kFixtures + "/bad_feature.json", kFixtures + "/short.beats.json",
                                           TRELLUNE_LEVELGEN_OUT);
        FAIL() << "expected an error";
    } catch (const levelgen::LevelGenError& e) {
        EXPECT_NE(std::string(e.what()).find("bad_feature.json: sections/0/features/1"), std::string::npos) << e.what();
    }
}

// Faults in the beat map come as BeatMapError, not as the LevelGenError used for the level
// description. Index 1 is the first turn that has one before it to be compared with.
TEST(LevelGeneratorErrors, TurnsOutOfOrderAndAMissingBeatMapAreErrors) {
    try {
        levelgen::LevelGenerator::Generate(kFixtures + "/short.json", kFixtures + "/bad_turns.beats.json",
                                           TRELLUNE_LEVELGEN_OUT);
        FAIL() << "expected an error";
    } catch (const tools::BeatMapError& e) {
        EXPECT_NE(std::string(e.what()).find("bad_turns.beats.json: /turns/1"), std::string::npos) << e.what();
    }
    EXPECT_THROW(levelgen::LevelGenerator::Generate(kFixtures + "/short.json", kFixtures + "/none.beats.json",
                                                    TRELLUNE_LEVELGEN_OUT),
                 tools::BeatMapError);
}

} // namespace
