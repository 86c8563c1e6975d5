/*
 * Checks how scene and template text is found and read. InstancedTemplates is tried on strings
 * alone, ReadText on files, a pipe and a device, and one test between them runs a whole background
 * load through the engine fixture. That test drives frames by hand until the load is done, then
 * counts the log entries it left. The ReadText tests make their own entries in the temp directory,
 * clearing leftovers first and removing them at the end.
 */
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

using namespace enginetest;

namespace {

// One scene text and the template paths expected from it. The name becomes the test's suffix, so
// it must be unique and hold just letters, digits and underscores.
struct TemplateText {
    const char* name;
    const char* text;
    std::vector<std::string> paths;
};
class InstancedTemplates : public ::testing::TestWithParam<TemplateText> {};

// The lists are compared element by element, so order and repeats count: "Levels/Env" stands twice
// in the first text but is expected once, ahead of "X/Y".
TEST_P(InstancedTemplates, AreFoundInTheTextInTheirFirstOrder) {
    EXPECT_EQ(engine::Resources::InstancedTemplates(GetParam().text), GetParam().paths);
}

// The first text puts a space before a colon and a line break after it, and nests a repeat under
// children. The others give an empty list: a key inside a quoted name, values that are no strings,
// a path with a backslash escape, and a string that ends with the text.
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
    // Made before the load starts, so that reports from the background read and from the build are
    // both counted.
    engine::LogCapture log;
    auto op =
        world->sceneManager().LoadSceneAsync(std::string(TRELLUNE_FIXTURE_DIR) + "/engine/bad/missing_template.json");
    // The number of frames a background load takes is not fixed. The cap of 500 turns a load that
    // never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 500 && !op->isDone(); ++i) Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    int reports = 0;
    for (const auto& entry : log.Entries())
        if (entry.text.find("Template Things/Missing not loaded") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_NE(world->Find("Old"), nullptr) << "the old scene stands";

    // A good scene loads after the failed one, so the failure leaves the manager able to work.
    op = world->sceneManager().LoadSceneAsync("instance_overrides");
    for (int i = 0; i < 500 && !op->isDone(); ++i) Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_NE(world->Find("W"), nullptr);
}

// A pipe is refused at once, whether or not anything writes to it: a scene is read from a file.
TEST(ResourcesReadText, APipeIsRefusedWithoutWaitingForItsWriter) {
    const std::string fifo = (std::filesystem::temp_directory_path() / "trellune-readtext-fifo").string();
    // mkfifo fails if the name exists, so a pipe left by an interrupted run has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    // A plain blocking open for reading would wait here for good, as nothing has opened the other
    // end.
    EXPECT_FALSE(engine::Resources::ReadText(fifo, error).has_value()) << "no writer: refused, not waited for";
    EXPECT_EQ(error, fifo + ": not a regular file; a scene or template is read from a file");
    // With a writer that has written a whole scene and gone.
    std::thread writer([&fifo] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        if (fd >= 0 && write(fd, "{}", 2) < 0) ADD_FAILURE() << "cannot write to the pipe";
        if (fd >= 0) close(fd);
    });
    // The writer's open waits for a reader: this one stands for it.
    const int reader = open(fifo.c_str(), O_RDONLY);
    // After the join the two bytes are in the pipe and its writer is gone. The reader stays open
    // until the check is over, since a pipe drops its unread bytes when its last end closes.
    writer.join();
    // Cleared so that the second message cannot be the first one left over.
    error.clear();
    EXPECT_FALSE(engine::Resources::ReadText(fifo, error).has_value());
    EXPECT_EQ(error, fifo + ": not a regular file; a scene or template is read from a file");
    close(reader);
    std::filesystem::remove(fifo);
}

// A folder, a device and a missing file are refused too; a regular file, empty or not, is read.
TEST(ResourcesReadText, OnlyRegularFilesAreRead) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "trellune-readtext-kinds";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "scene.json") << "{\"objects\": []}";
    std::ofstream(folder / "empty.json").flush();
    // No text means refused, while an empty string means an empty file that was read.
    struct Case {
        std::string file;
        std::optional<std::string> text;
        std::string error;
    };
    // /dev/zero opens without trouble and never ends, so it must be refused by its kind and not by
    // reading it. A missing file gets a message of its own.
    const Case cases[] = {
        {(folder / "scene.json").string(), "{\"objects\": []}", ""},
        {(folder / "empty.json").string(), "", ""},
        {folder.string(), std::nullopt,
         folder.string() + ": not a regular file; a scene or template is read from a file"},
        {"/dev/zero", std::nullopt, "/dev/zero: not a regular file; a scene or template is read from a file"},
        {(folder / "missing.json").string(), std::nullopt, (folder / "missing.json").string() + ": cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_EQ(engine::Resources::ReadText(c.file, error), c.text);
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove_all(folder);
}
