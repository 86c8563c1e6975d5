/*
 * Checks how scene and template files are read, both as plain functions and through the scene
 * manager. A parameterised suite runs the scan for template paths over short JSON texts. One
 * engine test steps frames until a background load has settled, counts the log entries it left,
 * then loads a good scene with the same manager. The last test feeds the reader from a pipe, which
 * takes a second thread.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

using namespace enginetest;

namespace {

struct TemplateText {
    const char* name;
    const char* text;
    std::vector<std::string> paths;
};
class InstancedTemplates : public ::testing::TestWithParam<TemplateText> {};

TEST_P(InstancedTemplates, AreFoundInTheTextInTheirFirstOrder) {
    EXPECT_EQ(engine::Resources::InstancedTemplates(GetParam().text), GetParam().paths);
}

// In the first text Levels/Env stands twice but is listed once, ahead of X/Y, and a space before
// the colon or a line break after it hides no path. The other texts give an empty list: an escaped
// path is passed over, not decoded, and a string with no closing quote is dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, InstancedTemplates,
    ::testing::Values(TemplateText{"instances",
                                   R"({"objects":[{"name":"A","template":"Levels/Env"},{"template" :
                         "X/Y","children":[{"template":"Levels/Env"}]}]})",
                                   {"Levels/Env", "X/Y"}},
                      TemplateText{"inside_a_string", R"({"objects":[{"name":"say \"template\":\"No\""}]})", {}},
                      TemplateText{"not_a_path", R"({"objects":[{"template":5},{"template":null}]})", {}},
                      TemplateText{"escaped_path", R"({"objects":[{"template":"A\/B"}]})", {}},
                      TemplateText{"cut_short", R"({"objects":[{"template":"A)", {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The templates of a scene loaded in the background are read beside it, quietly: a missing one
// is reported once, by the build that needs it.
TEST_F(EngineTest, ABackgroundLoadReportsAMissingTemplateOnce) {
    ASSERT_TRUE(Load("first"));
    engine::LogCapture log;
    auto op =
        world->sceneManager().LoadSceneAsync(std::string(TRELLUNE_FIXTURE_DIR) + "/engine/bad/missing_template.json");
    // The bound of 500 frames turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 500 && !op->isDone(); ++i) Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    int reports = 0;
    for (const auto& entry : log.Entries())
        if (entry.text.find("Template Things/Missing not loaded") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_NE(world->Find("Old"), nullptr) << "the old scene stands";

    op = world->sceneManager().LoadSceneAsync("instance_overrides");
    for (int i = 0; i < 500 && !op->isDone(); ++i) Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_NE(world->Find("W"), nullptr);
}

// A file whose size cannot be known beforehand (a pipe) is read to its end, but not past the
// limit of a scene file.
TEST(ResourcesReadText, AStreamLongerThanTheLimitIsRefused) {
    const std::string fifo = (std::filesystem::temp_directory_path() / "trellune-readtext-fifo").string();
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until someone opens it for reading, so the writer cannot
    // share the reader's thread.
    std::thread writer([&fifo] {
        std::ofstream out(fifo, std::ios::binary);
        const std::string block(1 << 16, ' ');
        for (std::uintmax_t written = 0; written <= engine::Resources::kMaxFileBytes && out; written += block.size())
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    });
    std::string error;
    // Only EXPECT may stand between the start of the thread and its join: an ASSERT would return
    // early and destroy a joinable std::thread, which terminates the process.
    EXPECT_FALSE(engine::Resources::ReadText(fifo, error).has_value());
    EXPECT_NE(error.find("holds at most"), std::string::npos) << error;
    writer.join();
    std::filesystem::remove(fifo);
}
