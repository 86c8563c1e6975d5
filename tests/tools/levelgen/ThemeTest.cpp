/*
 * Checks how themes are read from JSON files, which messages malformed ones give and which names
 * are accepted. The folder that Theme reads from is state shared by all callers, so SetUp points
 * it at an empty folder and TearDown sets it back to the shipped one. Most tests take a fresh copy
 * of the shipped piano theme, change it, write it into that folder and only then ask Theme for it
 * by name.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelGenError.h"
#include "tools/levelgen/Theme.h"

namespace {

using nlohmann::json;
const std::filesystem::path kShippedThemes = std::filesystem::path(TRELLUNE_SHIPPED_LEVELS) / ".." / "themes";

// Each test reads its own folder of themes and puts the shipped folder back after.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case in a process of its own, side by side: one folder per case.
        folder_ = std::filesystem::path(TRELLUNE_LEVELGEN_OUT) /
                  (std::string("themes-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        levelgen::Theme::SetFolder(folder_.string());
    }
    void TearDown() override { levelgen::Theme::SetFolder(kShippedThemes.string()); }
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before a Theme call reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / (name + ".json")) << text; }
    // Read from the shipped folder whatever folder is set, and parsed anew on each call, so a
    // change made for one case does not reach the next.
    static json Piano() { return json::parse(std::ifstream(kShippedThemes / "piano.json")); }

    std::filesystem::path folder_;
};

TEST_F(ThemeTest, EveryShippedLevelNamesAShippedThemeThatReads) {
    levelgen::Theme::SetFolder(kShippedThemes.string());
    // The comparison includes the order, so names must come back sorted. A new shipped theme has
    // to be added here, and a new level raises the count below.
    EXPECT_EQ(levelgen::Theme::Names(), (std::vector<std::string>{"autumn", "city", "forest", "lostland", "piano",
                                                                  "pirate", "snow", "space", "spring"}));
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TRELLUNE_SHIPPED_LEVELS)) {
        const levelgen::LevelDescription level = levelgen::LevelDescription::Load(entry.path().string());
        EXPECT_NO_THROW(levelgen::Theme::Get(level.theme)) << entry.path();
        ++levels;
    }
    EXPECT_EQ(levels, 9);
    const levelgen::Theme& piano = levelgen::Theme::Get("piano");
    // Colour channels are bytes divided by 255: 0x2b is 43, which gives about 0.169. The
    // comparison is exact, so the reader must compute the same quotient.
    EXPECT_EQ(piano.skyTop.r, 0x2b / 255.0);
    EXPECT_EQ(piano.skyTop.b, 0x46 / 255.0);
    EXPECT_EQ(piano.lightIntensity, 1.15);
    EXPECT_EQ(piano.lightRotation.y, -20);
    EXPECT_TRUE(piano.hasGround);
    EXPECT_FALSE(levelgen::Theme::Get("space").hasGround);
}

TEST_F(ThemeTest, AMalformedThemeNamesItsFileAndKey) {
    struct Case {
        std::function<void(json&)> change;
        std::string error;
    };
    // Each case breaks a single key of an otherwise good theme, so just one message can be right.
    // "#12345" is a digit short, while "#12345g" has the right length but a character that is not
    // hexadecimal.
    const Case cases[] = {
        {[](json& t) { t.erase("fog"); }, "fog: missing"},
        {[](json& t) { t["fog"] = "#12345"; }, "fog: expected a colour such as \"#1d1a24\""},
        {[](json& t) { t["tileA"] = "#12345g"; }, "tileA: expected a colour such as \"#1d1a24\""},
        {[](json& t) { t["wall"] = 3; }, "wall: expected a colour such as \"#1d1a24\""},
        {[](json& t) { t["fogg"] = 3; }, "fogg: unknown key"},
        {[](json& t) { t["fogEnd"] = "far"; }, "fogEnd: expected a number"},
        {[](json& t) {
             t["lightRotation"] = {1, 2};
         },
         "lightRotation: expected three angles in degrees"},
        {[](json& t) { t["hasGround"] = "no"; }, "hasGround: expected true or false"},
        {[](json& t) { t.erase("groundDepth"); }, "groundDepth: missing"},
        {[](json& t) { t.erase("environment2"); }, "environment2: missing"},
        {[](json& t) { t["environment2"] = "#ffffff"; }, "environment2: expected an object of colours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        json theme = Piano();
        c.change(theme);
        // Every case overwrites the same bad.json, so Get has to give the result for the new text
        // and not one kept from the case before. The folder is set again between the write and the
        // read.
        Write("bad", theme.dump());
        levelgen::Theme::SetFolder(folder_.string());
        try {
            levelgen::Theme::Get("bad");
            ADD_FAILURE() << "expected an error";
        } catch (const levelgen::LevelGenError& e) {
            // The whole message is compared: the file's path, a colon and the key's error.
            EXPECT_EQ(std::string(e.what()), (folder_ / "bad.json").string() + ": " + c.error);
        }
    }
}

// The second look names its own file and key, after the word "environment2".
TEST_F(ThemeTest, AMalformedSecondLookNamesItsKey) {
    struct Case {
        std::function<void(json&)> change;
        std::string error;
    };
    // The last case shows that the second look takes colours only: fogEnd is a valid key of the
    // theme itself but is refused inside environment2.
    const Case cases[] = {
        {[](json& t) { t["environment2"].erase("tileA"); }, "tileA: missing"},
        {[](json& t) { t["environment2"]["wall"] = "red"; }, "wall: expected a colour such as \"#1d1a24\""},
        {[](json& t) { t["environment2"]["fogEnd"] = 3; }, "fogEnd: unknown colour key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        json theme = Piano();
        c.change(theme);
        Write("bad", theme.dump());
        levelgen::Theme::SetFolder(folder_.string());
        try {
            levelgen::Theme::Get("bad");
            ADD_FAILURE() << "expected an error";
        } catch (const levelgen::LevelGenError& e) {
            EXPECT_EQ(std::string(e.what()), (folder_ / "bad.json").string() + " environment2: " + c.error);
        }
    }
    // A good one: the same numbers, the second look's colours.
    Write("good", Piano().dump());
    levelgen::Theme::SetFolder(folder_.string());
    const levelgen::Theme& piano = levelgen::Theme::Get("good");
    // SecondLook swaps the colours and keeps the numbers: the red of skyTop goes from 0x2b to
    // 0x10, while light intensity and fog end stay as they were.
    const levelgen::Theme second = piano.SecondLook();
    EXPECT_EQ(second.skyTop.r, 0x10 / 255.0);
    EXPECT_EQ(second.lightIntensity, piano.lightIntensity);
    EXPECT_EQ(second.fogEnd, piano.fogEnd);
}

TEST_F(ThemeTest, AThemeWithoutGroundNeedsNoGroundColour) {
    json theme = Piano();
    // Both keys may go only because hasGround is false; with the piano theme's true, a missing
    // groundDepth is an error, as the table of malformed themes shows.
    theme.erase("ground");
    theme.erase("groundDepth");
    theme["hasGround"] = false;
    Write("void", theme.dump());
    EXPECT_FALSE(levelgen::Theme::Get("void").hasGround);
}

TEST_F(ThemeTest, OnlyAPlainNameInTheFolderIsATheme) {
    Write("piano", Piano().dump());
    // A readable theme one folder up, so "../outside" leads to a real file and has to be refused
    // for its name.
    std::ofstream(folder_.parent_path() / "outside.json") << Piano().dump();
    EXPECT_TRUE(levelgen::Theme::Exists("piano"));
    // "snow" is a shipped theme but was not written to this folder, so only the folder that is set
    // may count. An unknown name throws invalid_argument, unlike the LevelGenError for a file with
    // bad content.
    for (const std::string name : {"", "../outside", "piano.json", "sub/piano", "snow"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(levelgen::Theme::Exists(name));
        EXPECT_THROW(levelgen::Theme::Get(name), std::invalid_argument);
    }
}

} // namespace
