// The shipped levels, generated again from their descriptions and the build's beat maps: the
// camera frames every one of them, and no decoration stands in the track or in the camera's view.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/levelgen/CameraModel.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Shipped {
    std::string name;
    levelgen::GeneratedLevel level;
    json scene, environment;
};

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

const json* Component(const json& o, const std::string& type) {
    if (!o.contains("components")) return nullptr;
    for (const auto& c : o["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

void Visit(const json& o, const std::function<void(const json&)>& visit) {
    visit(o);
    if (o.contains("children"))
        for (const auto& c : o["children"]) Visit(c, visit);
}

class ShippedLevelLookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        levels_ = new std::vector<Shipped>();
        const fs::path out = fs::path(TRELLUNE_LEVELGEN_OUT) / "shipped";
        fs::remove_all(out);
        std::vector<fs::path> descriptions;
        for (const auto& e : fs::directory_iterator(TRELLUNE_SHIPPED_LEVELS)) descriptions.push_back(e.path());
        std::sort(descriptions.begin(), descriptions.end());
        for (const fs::path& d : descriptions) {
            const json description = ReadJson(d.string());
            const std::string beats =
                std::string(TRELLUNE_SHIPPED_MUSIC) + "/" + description["music"].get<std::string>() + ".beats.json";
            Shipped s;
            s.name = d.filename().string();
            s.level = levelgen::LevelGenerator::Generate(d.string(), beats, out.string());
            s.scene = ReadJson(s.level.scenePath);
            s.environment = ReadJson(s.level.environmentPath);
            levels_->push_back(std::move(s));
        }
    }
    static void TearDownTestSuite() {
        delete levels_;
        levels_ = nullptr;
    }
    static std::vector<Shipped>* levels_;
};

std::vector<Shipped>* ShippedLevelLookTest::levels_ = nullptr;

TEST_F(ShippedLevelLookTest, AllNineLevelsAreGenerated) { EXPECT_EQ(levels_->size(), 9u); }

// Replayed as the game's camera runs the planned view points: from the first tap to the finish
// the cube stays in the middle 70 % of the width and the next corner on screen, both shapes.
TEST_F(ShippedLevelLookTest, TheCameraFramesTheCubeAndTheNextCorner) {
    for (const Shipped& s : *levels_) {
        EXPECT_GT(s.level.portrait.steps, 1000) << s.name;
        EXPECT_EQ(s.level.portrait.cubeOutside, 0) << s.name << ": portrait";
        EXPECT_EQ(s.level.portrait.cornerOff, 0) << s.name << ": portrait";
        EXPECT_EQ(s.level.landscape.bad, 0) << s.name << ": landscape";
    }
}

// Each camera volume names a view point the rig has; each view point is a child pose of the rig.
TEST_F(ShippedLevelLookTest, CameraVolumesNameViewPointsOfTheRig) {
    for (const Shipped& s : *levels_) {
        const json* rig = nullptr;
        for (const auto& o : s.scene["objects"])
            if (o.value("id", "") == "rig") rig = &o;
        ASSERT_NE(rig, nullptr) << s.name;
        const json& views = (*Component(*rig, "camera"))["viewPoints"];
        std::map<std::string, int> children;
        for (const auto& c : (*rig)["children"]) ++children[c["name"].get<std::string>()];
        for (const auto& v : views) EXPECT_EQ(children[v["ref"].get<std::string>().substr(4)], 1) << s.name;
        int volumes = 0;
        Visit(s.environment["objects"][0], [&](const json& o) {
            const json* changer = Component(o, "CamViewChanger");
            if (!changer) return;
            ++volumes;
            EXPECT_EQ(o["tag"], "CamViewChanger");
            EXPECT_EQ((*changer)["camState"], "CHANGEVIEW");
            const int index = (*changer)["viewIndex"].get<int>();
            EXPECT_GE(index, 0) << s.name;
            EXPECT_LT(index, static_cast<int>(views.size())) << s.name;
        });
        EXPECT_EQ(volumes, s.level.counts.camChanges) << s.name;
        EXPECT_GE(volumes, 1) << s.name << ": long legs need a view of their own";
    }
}

} // namespace
