/*
 * Turns song files into levels through the whole pipeline and checks the outcome on disk: the
 * turns against the known beats, the reuse of the cache and the reason given for unusable files.
 * The songs are synthesised, so the true beat times are known. One rendered groove is shared by
 * the tests, while the song files and the cache live in a directory of the test's own.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

#include "TestSongs.h"
#include "tools/common/BeatMapFile.h"
#include "tools/songanalysis/SongId.h"
#include "tools/songanalysis/SongLevelMaker.h"
#include "tools/songanalysis/SongProblem.h"

namespace fs = std::filesystem;
using namespace songanalysis;

namespace {

class SongLevelMakerTest : public ::testing::Test {
protected:
    // Rendering happens once for the suite, so tests must treat the song as read-only and copy it
    // before changing samples.
    static void SetUpTestSuite() { groove_ = new testsongs::Song(testsongs::Render(testsongs::kGroove)); }
    static void TearDownTestSuite() { delete groove_; }
    void SetUp() override {
        // The directory is named after the running test and emptied first; a cache left by an
        // earlier run would otherwise answer in place of a fresh analysis.
        dir_ = fs::path(TRELLUNE_SONG_TEST_OUT) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "music");
    }
    std::string SongFile(const std::string& name, const testsongs::Song& s,
                         int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        const std::string path = (dir_ / "music" / name).string();
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a string.
        EXPECT_TRUE(testsongs::Write(s, path, format));
        return path;
    }
    // Only names the directory; SetUp does not create it.
    std::string Cache() const { return (dir_ / "cache").string(); }

    static testsongs::Song* groove_;
    fs::path dir_;
};
testsongs::Song* SongLevelMakerTest::groove_ = nullptr;

TEST_F(SongLevelMakerTest, AGrooveBecomesALevelOnItsBeatsAtEveryDifficulty) {
    const std::string song = SongFile("My Groove.flac", *groove_, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    size_t lastTurns = 0;
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
        const SongLevel level = SongLevelMaker::Make(song, d, Cache());
        // The title is the file name without its extension.
        EXPECT_EQ(level.title, "My Groove");
        EXPECT_NEAR(level.tempo, 120, 2);
        EXPECT_TRUE(fs::is_regular_file(fs::path(level.folder) / "Scenes" / (level.scene + ".json")));
        // The beat map reads as the shipped ones do, and every turn is on a beat (or, hard, a half).
        const tools::BeatMap map = tools::LoadBeatMap(level.beatMap);
        ASSERT_EQ(static_cast<int>(map.turns.size()), level.turns);
        // Beats are 0.5 s apart at 120 BPM, so the hard grid adds a point 0.25 s after each beat.
        std::vector<double> grid = groove_->beats;
        if (d == Difficulty::Hard)
            for (double b : groove_->beats) grid.push_back(b + 0.25);
        int onBeat = 0;
        // Counts turns within 30 ms of the grid; one in twenty may miss, which leaves room for
        // detection errors.
        for (double t : map.turns) onBeat += testsongs::NearestDistance(t, grid) <= 0.03 ? 1 : 0;
        EXPECT_GE(onBeat, static_cast<int>(0.95 * static_cast<double>(map.turns.size()))) << DifficultyName(d);
        for (size_t i = 1; i < map.turns.size(); ++i)
            EXPECT_GE(map.turns[i] - map.turns[i - 1], TurnPicker::MinGap(d) - 1e-9) << DifficultyName(d);
        // Works because the loop runs from easy to hard; with a start value of 0, the easy level
        // needs just one turn.
        EXPECT_GT(map.turns.size(), lastTurns) << "harder levels turn more often";
        lastTurns = map.turns.size();
    }
    // The analysis itself: beats found to within the usual ±70 ms, most far closer.
    SongAnalysis a;
    std::string why;
    // The analysis sits in the cache under the song's id, beside no particular difficulty, so one
    // file is read after three levels were made.
    std::ifstream in(fs::path(Cache()) / SongId(song) / "analysis.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(SongAnalysis::FromJson(text, a, why)) << why;
    EXPECT_GE(testsongs::FMeasure(a.track.beats, groove_->beats), 0.9);
    // The quiet break is heard as a section of its own.
    EXPECT_GE(a.sections.size(), 2u);
}

// The copy has the same bytes under another name, so equal ids show that the name plays no part in
// them.
TEST_F(SongLevelMakerTest, ASongIsAnalysedOnceWhateverItsName) {
    const std::string first = SongFile("a.wav", *groove_);
    const SongLevel made = SongLevelMaker::Make(first, Difficulty::Normal, Cache());
    const std::string copy = (dir_ / "music" / "renamed.wav").string();
    fs::copy_file(first, copy);
    int reports = 0;
    // The callback counts its calls and returns true through the comma operator; the count stands
    // in for the amount of work done.
    const SongLevel again =
        SongLevelMaker::Make(copy, Difficulty::Normal, Cache(), [&](double) { return ++reports, true; });
    EXPECT_EQ(again.id, made.id);
    EXPECT_EQ(again.scene, made.scene);
    EXPECT_LE(reports, 2) << "a cached level is not analysed again";
    // A damaged cache is made again rather than trusted.
    std::ofstream(fs::path(made.folder) / "level.json") << "{";
    // The temporary stream above is closed at the end of its statement, so level.json already
    // holds just "{", which is not valid JSON, when this call looks for the level.
    const SongLevel remade = SongLevelMaker::Make(copy, Difficulty::Normal, Cache());
    EXPECT_EQ(remade.turns, made.turns);
}

TEST_F(SongLevelMakerTest, BadFilesGiveTheirReasonAndNoLevel) {
    testsongs::Song silence;
    // Thirty seconds of zeros, long enough that the song is refused for its silence and not for
    // its length.
    silence.left.assign(44100 * 30, 0.0f);
    silence.right = silence.left;
    testsongs::Song noise = silence;
    // A fixed seed gives the same noise on each run, so the verdict does not depend on chance.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    for (size_t i = 0; i < noise.left.size(); ++i) noise.left[i] = noise.right[i] = u(rng);
    testsongs::Song shortSong = *groove_;
    // Six seconds of the groove have a clear beat but only 12 beats at 120 BPM.
    shortSong.left.resize(44100 * 6);
    shortSong.right.resize(44100 * 6);

    const std::string text = (dir_ / "music" / "notes.mp3").string();
    std::ofstream(text) << "this is not a song\n";
    const std::string empty = (dir_ / "music" / "empty.ogg").string();
    std::ofstream(empty).flush();
    const std::string whole = SongFile("whole.wav", *groove_);
    const std::string truncated = (dir_ / "music" / "truncated.wav").string();
    fs::copy_file(whole, truncated);
    // The WAV header still states the full length while half of the bytes are gone.
    fs::resize_file(truncated, fs::file_size(whole) / 2);
    // Two hours of silence: small as FLAC, and refused before it is read.
    const std::string twoHours = (dir_ / "music" / "two-hours.flac").string();
    {
        SF_INFO info{};
        // A low rate and one channel keep the work small: 57.6 million samples in all, written a
        // minute at a time from one buffer. The file is silent as well, so expecting TooLong also
        // fixes which check comes first.
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(twoHours.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        const std::vector<float> zeros(8000 * 60, 0.0f);
        for (int minute = 0; minute < 120; ++minute) sf_writef_float(f, zeros.data(), 8000 * 60);
        sf_close(f);
    }
    // Building the table writes the silence, noise and short files, since SongFile runs in the
    // initialisers. gone.wav is never created.
    const struct {
        std::string path;
        SongProblem problem;
    } cases[] = {
        {text, SongProblem::NotAudio},
        {empty, SongProblem::Empty},
        {truncated, SongProblem::Damaged},
        {twoHours, SongProblem::TooLong},
        {SongFile("silence.wav", silence), SongProblem::Silent},
        {SongFile("noise.wav", noise), SongProblem::NoBeat},
        {SongFile("short.wav", shortSong), SongProblem::TooFewBeats},
        {(dir_ / "music" / "gone.wav").string(), SongProblem::Vanished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            SongLevelMaker::Make(c.path, Difficulty::Normal, Cache());
            // Records the failure without leaving the test, so the remaining files are still
            // tried.
            ADD_FAILURE() << "made a level";
        } catch (const SongError& e) {
            // Compares names instead of enum values, so a mismatch prints readable reasons.
            EXPECT_STREQ(ProblemName(e.problem()), ProblemName(c.problem)) << e.what();
        }
    }
    // Only failures were stored: no level folder anywhere in the cache.
    for (const auto& entry : fs::recursive_directory_iterator(Cache()))
        EXPECT_NE(entry.path().filename(), "level.json") << entry.path();
}

// A regular file in place of the directory blocks writing whatever rights the test runs with,
// which removing permissions would not do for root. The second attempt uses a different, usable
// cache path.
TEST_F(SongLevelMakerTest, ACacheThatCannotBeWrittenIsReportedAndTriedAgain) {
    const std::string song = SongFile("groove.wav", *groove_);
    // Where the cache should be there is a file: nothing can be stored below it.
    std::ofstream((dir_ / "blocked").string()) << "x";
    try {
        SongLevelMaker::Make(song, Difficulty::Normal, (dir_ / "blocked").string());
        ADD_FAILURE() << "made a level";
    } catch (const SongError& e) {
        EXPECT_EQ(e.problem(), SongProblem::CacheWrite) << e.what();
    }
    // The same song with room for its cache is fine: the failure was not remembered.
    EXPECT_GT(SongLevelMaker::Make(song, Difficulty::Normal, Cache()).turns, 0);
}

} // namespace
