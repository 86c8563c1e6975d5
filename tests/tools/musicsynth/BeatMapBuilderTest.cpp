/*
 * Parses a score, arranges it into notes, builds a beat map from both and holds the result against
 * the score's own timing. The spacing check works on whole beats: it lays the sections' gap limits
 * out along the song and looks up the limits at the beat where a turn lands. The same check serves
 * the tiny score, whose numbers are known, and the shipped scores, which are only held to ranges.
 */
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

#include "TinyScore.h"
#include "tools/musicsynth/Arranger.h"
#include "tools/musicsynth/BeatMapBuilder.h"

using namespace musicsynth;

namespace {

// Gap limits of the section each beat belongs to.
std::vector<std::pair<int, int>> LimitsPerBeat(const Score& score) {
    std::vector<std::pair<int, int>> limits;
    // Follows the arrangement, not the section list, so a repeated section adds its beats again
    // and the index is the beat number in the song. The tiny score plays a b a, which gives 24
    // entries with b's limits at 8 to 15.
    for (int index : score.arrangement) {
        const Section& s = score.sections[static_cast<size_t>(index)];
        // A section limit of 0 means the section sets none, and the score's own limit applies.
        for (int b = 0; b < s.bars * score.beatsPerBar; ++b)
            limits.emplace_back(s.gapMin ? s.gapMin : score.gapMin, s.gapMax ? s.gapMax : score.gapMax);
    }
    return limits;
}

// Returns void because the ASSERT below leaves the function on failure. That check also keeps
// front() and back() away from an empty list.
void ExpectSpacingRules(const Score& score, const tools::BeatMap& map) {
    SCOPED_TRACE(score.file);
    ASSERT_GE(map.turnBeats.size(), 2u);
    const auto limits = LimitsPerBeat(score);
    // Turns lie between the lead-in and the first beat of the last bar, both included: beats 2 to
    // 20 for the tiny score.
    EXPECT_GE(map.turnBeats.front(), score.leadBeats);
    EXPECT_LE(map.turnBeats.back(), map.beatCount - score.beatsPerBar);
    for (size_t i = 1; i < map.turnBeats.size(); ++i) {
        // A gap belongs to the section of its later turn: from beat 6 to beat 9 it is judged by
        // the limits at beat 9.
        const int beat = map.turnBeats[i];
        const int gap = beat - map.turnBeats[i - 1];
        EXPECT_GE(gap, 2) << "at beat " << beat;
        EXPECT_GE(gap, limits[static_cast<size_t>(beat)].first) << "at beat " << beat;
        EXPECT_LE(gap, limits[static_cast<size_t>(beat)].second) << "at beat " << beat;
    }
}

} // namespace

TEST(BeatMapBuilder, TinyScoreKeepsSpacingAndFallsOnTheGrid) {
    const Score score = ParseText(kTinyScore);
    const tools::BeatMap map = BeatMapBuilder::Build(score, Arranger::Arrange(score));
    // Six bars of 4 beats give 24 beats; at 120 BPM each lasts 0.5 s, so 12 s of music plus 0.5 s
    // of tail make 12.5 s.
    EXPECT_EQ(map.beatCount, 24);
    EXPECT_DOUBLE_EQ(map.beatInterval, 0.5);
    EXPECT_DOUBLE_EQ(map.firstBeat, 0.0);
    EXPECT_DOUBLE_EQ(map.duration, 12.5);
    ExpectSpacingRules(score, map);
    ASSERT_EQ(map.turns.size(), map.turnBeats.size());
    for (size_t i = 0; i < map.turnBeats.size(); ++i) {
        EXPECT_DOUBLE_EQ(map.turns[i], map.firstBeat + map.turnBeats[i] * map.beatInterval);
        EXPECT_NEAR(std::fmod(map.turns[i] - map.firstBeat, map.beatInterval), 0.0, 1e-9);
    }
}

TEST(BeatMapBuilder, PrefersAccentedBeats) {
    const Score score = ParseText(kTinyScore);
    const auto notes = Arranger::Arrange(score);
    const auto strength = BeatMapBuilder::BeatStrengths(score, notes);
    // Beat 0 has an accented beep and an accented kick; the kick also plays beat 2, and beat 1
    // only has the beep's third, so it is the weakest.
    EXPECT_GT(strength[0], strength[2]);
    EXPECT_GT(strength[2], strength[1]);
    const tools::BeatMap map = BeatMapBuilder::Build(score, notes);
    // Two even beats are an even distance apart, so inside section b, with gaps of 3 to 4, only a
    // gap of 4 can pass.
    for (int beat : map.turnBeats) EXPECT_EQ(beat % 2, 0) << beat; // no turn on a beat with nothing on it
}

TEST(BeatMapBuilder, JsonCarriesEveryField) {
    const Score score = ParseText(kTinyScore);
    const tools::BeatMap map = BeatMapBuilder::Build(score, Arranger::Arrange(score));
    const auto json = nlohmann::json::parse(map.ToJson());
    EXPECT_EQ(json["title"], "TINY");
    EXPECT_DOUBLE_EQ(json["tempo"].get<double>(), 120.0);
    EXPECT_EQ(json["beatsPerBar"], 4);
    EXPECT_DOUBLE_EQ(json["beatInterval"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(json["firstBeat"].get<double>(), 0.0);
    EXPECT_EQ(json["beatCount"], 24);
    EXPECT_DOUBLE_EQ(json["duration"].get<double>(), 12.5);
    ASSERT_EQ(json["turnBeats"].get<std::vector<int>>(), map.turnBeats);
    const auto turns = json["turns"].get<std::vector<double>>();
    ASSERT_EQ(turns.size(), map.turnBeats.size());
    // The seconds have been through decimal text, hence the tolerance; the beat indices above are
    // integers and must match exactly.
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], map.turnBeats[i] * 0.5, 1e-6);
}

// Every shipped level: the right length, tempo, and a beat map that keeps the rules.
TEST(BeatMapBuilder, ShippedScoresKeepTheRules) {
    // Directory order is unspecified, so the names go into a set. Comparing it at the end catches
    // a missing score as well as an extra one, and an empty directory cannot pass.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TRELLUNE_MUSIC_DIR)) {
        if (entry.path().extension() != ".score") continue;
        names.insert(entry.path().stem().string());
        const Score score = ScoreParser::ParseFile(entry.path().string());
        SCOPED_TRACE(score.file);
        EXPECT_GE(score.tempo, 100.0);
        EXPECT_LE(score.tempo, 140.0);
        EXPECT_GE(score.durationSeconds(), 100.0);
        EXPECT_LE(score.durationSeconds(), 120.0);
        const auto notes = Arranger::Arrange(score);
        ExpectSpacingRules(score, BeatMapBuilder::Build(score, notes));
    }
    EXPECT_EQ(names, (std::set<std::string>{"autumn", "city", "forest", "lostland", "piano", "pirate", "snow", "space",
                                            "spring"}));
}
