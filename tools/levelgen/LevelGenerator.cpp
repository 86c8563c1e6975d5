/*
 * Turns a level description and a beat map into a scene file, an environment template and two
 * burst templates on disk. Layout and camera plan are made first because the builders work from
 * them; then environment and scene are built once per theme look, and the second pair is kept only
 * as the differences SecondLook finds. Writing begins after both looks are compared, so an error
 * thrown while building leaves earlier output as it was.
 */
#include "tools/levelgen/LevelGenerator.h"

#include <filesystem>
#include <fstream>

#include "tools/common/BeatMapFile.h"
#include "tools/levelgen/CameraPlanner.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelGenError.h"
#include "tools/levelgen/LevelSceneBuilder.h"
#include "tools/levelgen/SceneryBuilder.h"
#include "tools/levelgen/SecondLook.h"
#include "tools/levelgen/Theme.h"
#include "tools/levelgen/TrackClearance.h"
#include "tools/levelgen/TrackLayout.h"

namespace levelgen {
namespace {

void Write(const std::filesystem::path& path, const Json& doc) {
    std::error_code ec;
    // A failure here is left to the open below, which then fails and throws with the target's
    // name; the rename sets ec afresh.
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written next to the target and renamed, so a reader never sees half a file.
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows refuses for a file
        // still open this way.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw LevelGenError(path.string(), "", "cannot be written");
        out << doc.dump() << '\n';
        if (!out) throw LevelGenError(path.string(), "", "cannot be written");
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) throw LevelGenError(path.string(), "", "cannot be written: " + ec.message());
}

// Gives a single root the same "objects" list a scene has; push_back turns the null value into an
// array.
Json Template(Json root) {
    Json doc;
    doc["objects"].push_back(std::move(root));
    return doc;
}

} // namespace

// Counts depth first, inactive objects included: a root with two children, one of which has a
// child, gives 4.
int LevelGenerator::CountObjects(const Json& objects) {
    int n = 0;
    for (const auto& o : objects) {
        ++n;
        if (auto it = o.find("children"); it != o.end()) n += CountObjects(*it);
    }
    return n;
}

GeneratedLevel LevelGenerator::Generate(const std::string& descriptionPath, const std::string& beatMapPath,
                                        const std::string& outDir) {
    const LevelDescription level = LevelDescription::Load(descriptionPath);
    const tools::BeatMap beats = tools::LoadBeatMap(beatMapPath);
    const Theme& theme = Theme::Get(level.theme);
    const TrackLayout layout(level, beats);

    const std::string prefix = "Levels/" + level.scene;
    const std::string envPath = prefix + "-Environment";
    const CameraPlanner camera(layout, level);
    EnvironmentBuilder env(layout, level, theme, prefix + "-GoldBurst", prefix + "-DiamondBurst");
    env.SetCameraPlan(&camera);
    Json environment = env.Build();
    // Checked before any file is written, so a level turned down here keeps its older output.
    if (env.counts().diamonds < 3)
        throw LevelGenError(descriptionPath, "sections", "the level has room for fewer than three diamonds");
    const TrackClearance clearance(layout, camera);
    SceneryBuilder scenery(layout, theme, level.seed, clearance);
    LevelSceneBuilder scene(level, theme, layout, camera);
    Json sceneDoc = scene.Build(envPath, scenery.Build());

    // The second environment: the same level built in the theme's second look, kept as the
    // colours it changes.
    const Theme second = theme.SecondLook();
    // The same layout, level, plan, clearance and seed go in again, so the theme is the only input
    // that differs between the two builds.
    EnvironmentBuilder secondEnv(layout, level, second, prefix + "-GoldBurst", prefix + "-DiamondBurst");
    secondEnv.SetCameraPlan(&camera);
    SceneryBuilder secondScenery(layout, second, level.seed, clearance);
    LevelSceneBuilder secondScene(level, second, layout, camera);
    SecondLook look;
    // Both comparisons need the first look as built, so they come before the look's own object
    // joins the scene and before environment is moved into its template.
    look.Compare(environment, secondEnv.Build(), descriptionPath);
    look.Compare(sceneDoc, secondScene.Build(envPath, secondScenery.Build()), descriptionPath);
    sceneDoc["objects"].push_back(look.Object(second));

    const std::filesystem::path out(outDir);
    GeneratedLevel g;
    g.scenePath = (out / "Scenes" / (level.scene + ".json")).string();
    g.environmentPath = (out / "Resources" / (envPath + ".json")).string();
    Json envDoc = Template(std::move(environment));
    // The scene's Environment object counts as one and its contents are added from the template;
    // the bursts are left out.
    g.objects = CountObjects(sceneDoc["objects"]) + CountObjects(envDoc["objects"]);
    Write(g.environmentPath, envDoc);
    Write(out / "Resources" / (prefix + "-GoldBurst.json"), Template(scene.Burst({1.0, 0.82, 0.25}, 6)));
    Write(out / "Resources" / (prefix + "-DiamondBurst.json"), Template(scene.Burst({0.55, 0.95, 1.0}, 12)));
    // The scene goes last, so a failed template write stops before the scene that names the
    // environment is replaced.
    Write(g.scenePath, sceneDoc);
    g.turns = static_cast<int>(beats.turns.size());
    g.endTime = layout.endTime();
    g.onePercentRate = layout.onePercentRate();
    g.counts = env.counts();
    g.props = scenery.propCount();
    g.propsDropped = scenery.droppedCount();
    g.secondLookColours = static_cast<int>(look.colours());
    // The generator's own check of its view points, as the game's camera will run them.
    g.portrait = camera.Check(CameraPlanner::kPortrait);
    g.landscape = camera.Check(CameraPlanner::kLandscape);
    return g;
}

} // namespace levelgen
