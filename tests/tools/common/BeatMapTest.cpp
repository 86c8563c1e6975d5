/*
 * These tests pin down the beat map's JSON file from both sides: the exact text ToJson writes, a
 * round trip through SaveBeatMap and LoadBeatMap, and the messages of BeatMapError when a file is
 * missing, unwritable or holds bad content. The helpers build a map or write raw JSON text, and
 * the tests then load it by path and look at the result. All files go to one shared output folder,
 * so a test keeps to file names of its own.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tools/common/BeatMapError.h"
#include "tools/common/BeatMapFile.h"

namespace {

const std::filesystem::path kOut = std::filesystem::path(TRELLUNE_TOOLS_OUT_DIR) / "beatmaps";

// The stream is a temporary, so it is flushed and closed at the end of its statement, before the
// path goes back to a caller that opens the file at once. Text left from an earlier run under the
// same name is replaced.
std::string WriteFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(kOut);
    const std::string path = (kOut / name).string();
    std::ofstream(path, std::ios::trunc) << text;
    return path;
}

// A map as the music tool makes it: turns every third beat from beat 4.
tools::BeatMap EveryThirdBeat(int turnCount) {
    tools::BeatMap map;
    // The quotes inside the title have to be escaped on writing and unescaped on reading, or the
    // round trip fails.
    map.title = "THE \"THIRD\"";
    map.tempo = 90;
    map.beatsPerBar = 3;
    // 60 / 90 is 0.666..., which six decimals cannot hold exactly, so a map read back from a file
    // matches only to within the rounding.
    map.beatInterval = 60.0 / 90;
    // Three beats are added behind the turns so that the last one lies before the end: 20 turns
    // give 67 beats, with the last turn on beat 61, at about 40.7 s of a duration of about 46.2 s.
    map.beatCount = 4 + 3 * turnCount + 3;
    map.duration = map.beatCount * map.beatInterval + 1.5;
    for (int i = 0; i < turnCount; ++i) {
        // The two lists grow together and describe the same turns, as beat index and as seconds:
        // beat 4 is at about 2.67 s, beat 7 at about 4.67 s.
        map.turnBeats.push_back(4 + 3 * i);
        map.turns.push_back(map.turnBeats.back() * map.beatInterval);
    }
    return map;
}

} // namespace

TEST(BeatMap, WritesTheFileLayout) {
    tools::BeatMap map;
    // Tempo, beats per bar, beat interval and first beat are not set here, so the text below also
    // fixes their defaults: 120, 4, 0.5 and 0. At 0.5 s a beat, beats 4 and 8 fall on 2 s and 4 s.
    map.title = "TWO";
    map.beatCount = 16;
    map.duration = 9;
    map.turnBeats = {4, 8};
    map.turns = {2, 4};
    EXPECT_EQ(map.ToJson(),
              "{\n"
              "  \"title\": \"TWO\",\n"
              "  \"tempo\": 120.000,\n"
              "  \"beatsPerBar\": 4,\n"
              "  \"beatInterval\": 0.500000,\n"
              "  \"firstBeat\": 0.000000,\n"
              "  \"beatCount\": 16,\n"
              "  \"duration\": 9.000000,\n"
              "  \"turnBeats\": [\n"
              "    4, 8\n"
              "  ],\n"
              "  \"turns\": [\n"
              "    2.000000, 4.000000\n"
              "  ]\n"
              "}\n");
}

// Twenty turns: both lists run over several lines.
TEST(BeatMap, SavedMapReadsBackTheSame) {
    const tools::BeatMap map = EveryThirdBeat(20);
    const std::string path = (kOut / "third.beats.json").string();
    std::filesystem::create_directories(kOut);
    tools::SaveBeatMap(map, path);
    const tools::BeatMap read = tools::LoadBeatMap(path);
    EXPECT_EQ(read.title, map.title);
    EXPECT_DOUBLE_EQ(read.tempo, 90.0);
    EXPECT_EQ(read.beatsPerBar, 3);
    // Six decimals are off by at most half a millionth: 0.666... is saved as 0.666667, about
    // 3.3e-7 too high.
    EXPECT_NEAR(read.beatInterval, map.beatInterval, 1e-6);
    EXPECT_DOUBLE_EQ(read.firstBeat, 0.0);
    EXPECT_EQ(read.beatCount, map.beatCount);
    EXPECT_NEAR(read.duration, map.duration, 1e-6);
    EXPECT_EQ(read.turnBeats, map.turnBeats);
    // A length mismatch has to end the test here, because the loop below indexes both lists by the
    // saved map's length.
    ASSERT_EQ(read.turns.size(), map.turns.size());
    for (size_t i = 0; i < map.turns.size(); ++i) EXPECT_NEAR(read.turns[i], map.turns[i], 1e-6) << i;
}

TEST(BeatMap, DescriptiveFieldsMayBeLeftOut) {
    const tools::BeatMap map = tools::LoadBeatMap(WriteFile(
        "plain.beats.json", R"({"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[4,8],"turns":[2,4]})"));
    // With title, tempo, firstBeat and beatCount absent from the JSON the load still succeeds; a
    // beatCount of 0 then means that the file did not give one.
    EXPECT_EQ(map.title, "");
    EXPECT_DOUBLE_EQ(map.tempo, 120.0);
    EXPECT_EQ(map.beatCount, 0);
    EXPECT_EQ(map.turns, (std::vector<double>{2, 4}));
}

TEST(BeatMap, MissingOrUnwritableFilesAreNamed) {
    const std::string missing = (kOut / "none.beats.json").string();
    try {
        tools::LoadBeatMap(missing);
        // FAIL returns from the test function, so if the load does not throw, the save half below
        // is not run.
        FAIL() << "expected an error";
    } catch (const tools::BeatMapError& e) {
        EXPECT_EQ(std::string(e.what()), missing + ": cannot be opened (is the music built?)");
    }
    try {
        // The map itself is valid, which leaves the folder that does not exist as the reason for
        // the error.
        tools::SaveBeatMap(EveryThirdBeat(2), "/nonexistent-dir/x.beats.json");
        FAIL() << "expected an error";
    } catch (const tools::BeatMapError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent-dir/x.beats.json: cannot write the beat map");
    }
}

// One row of the table. The name becomes both the file name and the test's suffix, so it must be
// unique and hold just letters, digits and underscores.
struct BadFile {
    std::string name;
    std::string text;
    std::string error; // what follows "<file>: "
};

class BeatMapErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(BeatMapErrors, NameTheFileAndTheJsonPath) {
    const std::string path = WriteFile(GetParam().name + ".beats.json", GetParam().text);
    try {
        tools::LoadBeatMap(path);
        FAIL() << "no error for " << GetParam().text;
    } catch (const tools::BeatMapError& e) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" check: the row gives the beginning of the message, and a JSON parser's own
        // words may follow.
        EXPECT_EQ(std::string(e.what()).rfind(path + ": " + GetParam().error, 0), 0u) << e.what();
    }
}

// The number in an error path counts entries from 0: in "backwards" the turns 4 and 2 fail at
// /turns/1, because 2 does not follow 4. In "late" beat 24 at 0.5 s a beat does fall on 12 s, so
// the two lists agree and it is the duration of 10 s that is exceeded.
INSTANTIATE_TEST_SUITE_P(
    Table, BeatMapErrors,
    ::testing::Values(
        BadFile{"truncated", R"({"turns": [)", "not valid JSON: "},
        BadFile{"list", "[2, 4]", "/: expected a JSON object"},
        BadFile{"no_interval", R"({"beatsPerBar":4,"duration":10,"turnBeats":[4],"turns":[2]})",
                "/beatInterval: missing or not a number"},
        BadFile{"fast", R"({"beatsPerBar":4,"beatInterval":0.01,"duration":10,"turnBeats":[4],"turns":[2]})",
                "/beatInterval: out of range"},
        BadFile{"half_bar", R"({"beatsPerBar":4.5,"beatInterval":0.5,"duration":10,"turnBeats":[4],"turns":[2]})",
                "/beatsPerBar: missing or not a whole number"},
        BadFile{"no_bar", R"({"beatsPerBar":0,"beatInterval":0.5,"duration":10,"turnBeats":[4],"turns":[2]})",
                "/beatsPerBar: must be at least 1"},
        BadFile{"title", R"({"title":7,"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[4],"turns":[2]})",
                "/title: expected a string"},
        BadFile{"no_turns", R"({"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[4]})",
                "/turns: missing or not an array"},
        BadFile{"empty", R"({"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[],"turns":[]})",
                "/turns: a level needs at least one turn"},
        BadFile{"short", R"({"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[4],"turns":[2,4]})",
                "/turnBeats: must have one entry per turn"},
        BadFile{"word", R"({"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[4,8],"turns":[2,"x"]})",
                "/turns/1: expected seconds"},
        BadFile{"half_beat", R"({"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[4.5],"turns":[2]})",
                "/turnBeats/0: expected a beat index"},
        BadFile{"backwards", R"({"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[4,8],"turns":[4,2]})",
                "/turns/1: turns must be positive and ascending"},
        BadFile{"late", R"({"beatsPerBar":4,"beatInterval":0.5,"duration":10,"turnBeats":[4,24],"turns":[2,12]})",
                "/turns/1: turn after the end of the music"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });
