// The shipped levels, generated again from their descriptions and the build's beat maps: the
// camera frames every one of them, and no decoration stands in the track or in the camera's view.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "tools/common/BeatMapFile.h"
#include "tools/levelgen/CameraPlanner.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/PropBounds.h"
#include "tools/levelgen/SceneryBuilder.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Shipped {
    std::string name, description, beats;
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

json Shift(json o, const levelgen::Vec3& by) {
    levelgen::Vec3 p = by;
    if (o.contains("position")) p = p + levelgen::Vec3{o["position"][0], o["position"][1], o["position"][2]};
    o["position"] = {p.x, p.y, p.z};
    return o;
}

// The boxes of the blocks the cube runs on (the risers over their whole way up), each with the
// cube's height and a margin round it.
std::vector<levelgen::Box3> TrackSpace(const json& o, const levelgen::Vec3& at) {
    constexpr double kMargin = 0.5, kCube = 0.5;
    std::vector<levelgen::Box3> out;
    const levelgen::Vec3 here =
        o.contains("position") ? at + levelgen::Vec3{o["position"][0], o["position"][1], o["position"][2]} : at;
    const bool riser = o.value("tag", "") == "FixedTween";
    if (o.value("layer", 0) == 9 || riser) {
        levelgen::Box3 b = levelgen::PropBounds::Of(Shift(o, at), 0);
        b.min = b.min - levelgen::Vec3{kMargin, kMargin, kMargin};
        b.max = b.max + levelgen::Vec3{kMargin, kCube + kMargin, kMargin};
        out.push_back(b);
        if (riser) return out;
    }
    if (o.contains("children"))
        for (const auto& c : o["children"]) {
            auto more = TrackSpace(c, here);
            out.insert(out.end(), more.begin(), more.end());
        }
    return out;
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
        // ctest runs each test of this suite in a process of its own, side by side: each
        // generates into a folder of its own.
        out_ = fs::path(TRELLUNE_LEVELGEN_OUT) / ("shipped-" + std::to_string(getpid()));
        const fs::path& out = out_;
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
            s.description = d.string();
            s.beats = beats;
            s.level = levelgen::LevelGenerator::Generate(d.string(), beats, out.string());
            s.scene = ReadJson(s.level.scenePath);
            s.environment = ReadJson(s.level.environmentPath);
            levels_->push_back(std::move(s));
        }
    }
    static void TearDownTestSuite() {
        delete levels_;
        levels_ = nullptr;
        std::error_code ignored;
        fs::remove_all(out_, ignored);
    }
    static std::vector<Shipped>* levels_;
    static fs::path out_;
};

std::vector<Shipped>* ShippedLevelLookTest::levels_ = nullptr;
fs::path ShippedLevelLookTest::out_;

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

// Each camera volume names a view point the rig has; each view point, upright and wide, is a
// child pose of the rig.
TEST_F(ShippedLevelLookTest, CameraVolumesNameViewPointsOfTheRig) {
    for (const Shipped& s : *levels_) {
        const json* rig = nullptr;
        for (const auto& o : s.scene["objects"])
            if (o.value("id", "") == "rig") rig = &o;
        ASSERT_NE(rig, nullptr) << s.name;
        const json& views = (*Component(*rig, "camera"))["viewPoints"];
        std::map<std::string, int> children;
        for (const auto& c : (*rig)["children"]) ++children[c["name"].get<std::string>()];
        const json& wide = (*Component(*rig, "camera"))["landscapeViewPoints"];
        EXPECT_EQ(wide.size(), views.size()) << s.name << ": a wide pose for every view point";
        for (const json* list : {&views, &wide})
            for (const auto& v : *list) EXPECT_EQ(children[v["ref"].get<std::string>().substr(4)], 1) << s.name;
        EXPECT_EQ(
            children[(*Component(*rig, "camera"))["landscapeDefaultCamTransform"]["ref"].get<std::string>().substr(4)],
            1);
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

// Every decoration (over the whole level, drifting and bobbing included) stays out of the
// blocks the cube runs on with the cube's size and a margin, and off every line from the planned
// camera to the cube.
// The environment bought for gold shows in every level: its second look recolours the track's
// tiles, the obstacles and the sky, one colour for each colour of the first look.
TEST_F(ShippedLevelLookTest, EveryLevelHasASecondLookForTheSecondEnvironment) {
    for (const Shipped& s : *levels_) {
        const json* look = nullptr;
        const json* settings = nullptr;
        for (const auto& o : s.scene["objects"]) {
            if (const json* c = Component(o, "EnvironmentLook")) look = c;
            if (const json* c = Component(o, "RenderSettings")) settings = c;
        }
        ASSERT_NE(look, nullptr) << s.name;
        ASSERT_NE(settings, nullptr) << s.name;
        const json& from = (*look)["meshFrom"];
        const json& to = (*look)["meshTo"];
        ASSERT_EQ(from.size(), to.size()) << s.name;
        EXPECT_GE(from.size(), 8u) << s.name;
        for (size_t i = 0; i < from.size(); ++i) {
            EXPECT_NE(from[i], to[i]) << s.name << ": only colours that change";
            for (size_t j = 0; j < i; ++j) EXPECT_NE(from[i], from[j]) << s.name << ": one way for each colour";
        }
        EXPECT_NE((*look)["skyHorizon"], (*settings)["skyHorizon"]) << s.name;
        EXPECT_NE((*look)["fogColor"], (*settings)["fogColor"]) << s.name;
        EXPECT_EQ(s.level.secondLookColours, static_cast<int>(from.size())) << s.name;
        // The track's tiles are among the colours that change.
        int tiles = 0, recoloured = 0;
        Visit(s.environment["objects"][0], [&](const json& o) {
            const json* mesh = Component(o, "MeshRenderer");
            if (!mesh || o.value("name", "") != "Tile") return;
            ++tiles;
            for (const auto& c : from)
                if (c == (*mesh)["color"]) ++recoloured;
        });
        EXPECT_GT(tiles, 0) << s.name;
        EXPECT_EQ(recoloured, tiles) << s.name << ": every tile of the track";
    }
}

TEST_F(ShippedLevelLookTest, NoDecorationStandsInTheTrackOrInTheCamerasView) {
    for (const Shipped& s : *levels_) {
        const std::vector<levelgen::Box3> track = TrackSpace(s.environment["objects"][0], {0, 0, 0});
        ASSERT_GT(track.size(), 20u) << s.name;
        const levelgen::LevelDescription description = levelgen::LevelDescription::Load(s.description);
        const levelgen::TrackLayout layout(description, tools::LoadBeatMap(s.beats));
        const levelgen::CameraPlanner camera(layout, description);
        std::vector<std::pair<levelgen::Vec3, levelgen::Vec3>> sight;
        camera.Replay(5, [&](const levelgen::Vec3& from, const levelgen::Vec3& cube) {
            const levelgen::Vec3 d = cube - from;
            sight.emplace_back(from, from + d * ((d.Length() - 0.3) / d.Length()));
        });
        const json* scenery = nullptr;
        for (const auto& o : s.scene["objects"])
            if (o.value("name", "") == "Scenery") scenery = &o;
        ASSERT_NE(scenery, nullptr) << s.name;
        const double seconds = s.level.endTime + levelgen::SceneryBuilder::kWaitSeconds;
        int checked = 0;
        for (const auto& group : (*scenery)["children"]) {
            const std::vector<json> props =
                group.contains("children") ? group["children"].get<std::vector<json>>() : std::vector<json>{group};
            for (const json& prop : props) {
                const levelgen::Box3 b = levelgen::PropBounds::Of(prop, seconds);
                ++checked;
                for (const levelgen::Box3& t : track)
                    ASSERT_FALSE(b.Overlaps(t)) << s.name << ": " << prop.value("name", "") << " at "
                                                << prop["position"].dump() << " stands in the track";
                for (const auto& line : sight)
                    ASSERT_FALSE(b.Crosses(line.first, line.second))
                        << s.name << ": " << prop.value("name", "") << " at " << prop["position"].dump()
                        << " is between the camera and the cube";
            }
        }
        EXPECT_GT(checked, 100) << s.name;
    }
}

} // namespace

namespace {

// A level on a floor fogs the sky under the horizon, so the floor's far edge leaves no line
// across the view; a level over the void keeps its sky gradient there.
TEST_F(ShippedLevelLookTest, ALevelOnAFloorFogsTheSkyUnderTheHorizon) {
    for (const Shipped& s : *levels_) {
        bool floor = false;
        const json* settings = nullptr;
        for (const auto& o : s.scene["objects"]) {
            if (o.value("name", "") == "Scenery" && o.contains("children"))
                for (const auto& c : o["children"]) floor = floor || c.value("name", "") == "Ground";
            if (const json* rs = Component(o, "RenderSettings")) settings = rs;
        }
        ASSERT_NE(settings, nullptr) << s.name;
        EXPECT_EQ(settings->value("fogBelowHorizon", false), floor) << s.name;
    }
}

} // namespace
