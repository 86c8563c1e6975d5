#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/JsonDocument.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "game/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// The shipped asset folder and the one the build fills (the nine levels, their environments).
const std::vector<fs::path>& AssetRoots() {
    static const std::vector<fs::path> roots = {TRELLUNE_ASSET_DIR, fs::path(TRELLUNE_BINARY_DIR) / "assets"};
    return roots;
}

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every scene name the game ships: its own scenes, and the one each level description makes.
std::vector<std::string> ExpectedScenes() {
    std::vector<std::string> names;
    for (const fs::path& file : JsonFilesUnder(fs::path(TRELLUNE_ASSET_DIR) / "Scenes"))
        names.push_back(file.stem().string());
    for (const fs::path& file : JsonFilesUnder(fs::path(TRELLUNE_ASSET_DIR) / "levels"))
        names.push_back(nlohmann::json::parse(std::ifstream(file)).at("scene").get<std::string>());
    return names;
}

// The game's types on a bare engine: each file is built as the game builds it, and nothing wakes.
class SceneContractTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->resources().AddAssetRoot((fs::path(TRELLUNE_BINARY_DIR) / "assets").string());
    }
};

// Every shipped scene (the start, the menu, the nine generated levels) and every template (each
// popup and page in both forms, the level environments and bursts) builds: every component type,
// field, reference, template and button binding it names resolves, or the failure says which file,
// JSON path and name.
TEST_F(SceneContractTest, EveryShippedSceneAndTemplateBuildsWithEveryNameResolved) {
    std::vector<std::string> scenes;
    for (const fs::path& root : AssetRoots()) {
        for (const fs::path& file : JsonFilesUnder(root / "Scenes")) {
            SCOPED_TRACE(file.string());
            Restart();
            std::string error;
            const auto doc = engine::Resources::ReadJson(file.string(), error);
            ASSERT_NE(doc, nullptr) << error;
            try {
                EXPECT_FALSE(engine::SceneBuilder::BuildDocument(*world, doc->root(), file.string()).empty());
            } catch (const engine::SceneError& e) {
                ADD_FAILURE() << e.what();
            }
            scenes.push_back(file.stem().string());
        }
    }
    EXPECT_THAT(scenes, ::testing::UnorderedElementsAreArray(ExpectedScenes()));
    EXPECT_GE(scenes.size(), 11u) << "the start, the menu and nine levels";

    // Under an inactive holder the instances build and check their names but do not wake.
    Restart();
    engine::GameObject* holder = world->CreateGameObject("Holder");
    holder->SetActive(false);
    std::vector<std::string> templates;
    for (const fs::path& root : AssetRoots()) {
        for (const fs::path& file : JsonFilesUnder(root / "Resources")) {
            const std::string path = fs::relative(file, root / "Resources").replace_extension().generic_string();
            SCOPED_TRACE(path);
            engine::LogCapture log;
            const engine::TemplatePtr source = world->resources().LoadTemplate(path);
            ASSERT_NE(source, nullptr);
            engine::GameObject* instance = world->Instantiate(source, &holder->transform());
            if (!instance) {
                for (const engine::LogEntry& line : log.Entries())
                    if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
                continue;
            }
            world->Destroy(instance);
            templates.push_back(path);
        }
        Frames(1);
    }
    for (const char* popup :
         {"Prefabs/Menues/LevelComplete-Portrait", "Prefabs/Menues/LevelFail-Landscape", "Prefabs/Menues/MainMenu",
          "Prefabs/Menues/Pages/LevelSelection", "Levels/Level1-Environment", "Levels/Level9-Environment"})
        EXPECT_THAT(templates, ::testing::Contains(popup));
    EXPECT_GE(templates.size(), 60u) << "every popup in both forms, every page, each level's environment and bursts";
}

} // namespace
