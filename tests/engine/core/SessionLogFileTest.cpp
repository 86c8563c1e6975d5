#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <sstream>
#include <unistd.h>

#include "engine/core/SessionLogFile.h"

namespace {

std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SessionLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("trellune-sessionlog-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "trellune.log").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // A logger on a fresh sink of 4 KiB files, 3 kept, of which the first 3 lines are the head.
    std::shared_ptr<spdlog::logger> Open() {
        auto sink = std::make_shared<engine::SessionLogFile>(path, 4096, 3, 3);
        sink->set_pattern("%v");
        auto logger = std::make_shared<spdlog::logger>("session-test", sink);
        logger->flush_on(spdlog::level::info);
        return logger;
    }

    std::filesystem::path folder;
    std::string path;
};

// A flood of lines rotates every file, yet each one the session rotated to still begins with the
// session's first lines.
TEST_F(SessionLogFileTest, EveryRotatedFileStartsWithTheSessionsFirstLines) {
    std::ofstream(path) << "an older session\n";
    auto logger = Open();
    logger->info("Trellune 1.0 starting");
    logger->info("Renderer: null, audio: null");
    logger->info("Data folder /tmp/x");
    for (int i = 0; i < 2000; ++i) logger->warn("XMLParsing: LINKS has no FB; AndroidFbLike keeps its value {}", i);
    logger->flush();

    const std::string head = std::string(engine::SessionLogFile::kHeadStart) +
                             "Trellune 1.0 starting\nRenderer: null, audio: null\nData folder /tmp/x\n" +
                             engine::SessionLogFile::kHeadEnd;
    for (std::size_t i = 0; i <= 3; ++i) {
        const std::string file = engine::SessionLogFile::FileName(path, i);
        SCOPED_TRACE(file);
        const std::string text = ReadAll(file);
        EXPECT_LE(text.size(), 4096u);
        EXPECT_EQ(text.rfind(head, 0), 0u) << text.substr(0, 300);
        EXPECT_NE(text.find("keeps its value"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(engine::SessionLogFile::FileName(path, 4)));
    EXPECT_NE(ReadAll(path).find("keeps its value 1999\n"), std::string::npos) << "the last line is in the newest";
}

// Until the session fills its first file nothing is rotated or repeated: the file is appended to.
TEST_F(SessionLogFileTest, ASessionThatFitsAppendsWithoutAHead) {
    std::ofstream(path) << "an older session\n";
    auto logger = Open();
    logger->info("one");
    logger->info("two");
    logger->flush();
    EXPECT_EQ(ReadAll(path), "an older session\none\ntwo\n");
    EXPECT_FALSE(std::filesystem::exists(engine::SessionLogFile::FileName(path, 1)));
}

} // namespace
