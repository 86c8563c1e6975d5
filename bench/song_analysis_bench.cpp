// How well and how fast any song becomes a level: songs with known beats, from the shipped scores
// as they are and changed (a tempo change, swing, syncopation, noise), each decoded, analysed and
// laid as a level by the song analysis the game uses. Reports per song the beat-tracking
// F-measure at +-70 ms (goal >= 0.9), the share of the level's turns within 30 ms of a true beat
// (goal >= 95 %), and the time against the song's length; then a four-minute song end to end
// (goal: under 3 s). Writes each song and its level under the output folder, so
// `trellune --music FILE --autoplay` can play them.
//   song_analysis_bench [OUT_DIR]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sndfile.h>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/BeatMapFile.h"
#include "tools/musicsynth/Arranger.h"
#include "tools/musicsynth/ScoreParser.h"
#include "tools/musicsynth/Synthesizer.h"
#include "tools/songanalysis/SongId.h"
#include "tools/songanalysis/SongLevelMaker.h"
#include "tools/songanalysis/SongProblem.h"

namespace fs = std::filesystem;
using namespace songanalysis;

namespace {

// The beats are in seconds from the start of the audio and must ascend, because the scoring
// helpers search them in order; main also takes the true tempo from the first two, so a song needs
// at least two.
struct TestSong {
    std::string name;
    musicsynth::StereoBuffer audio;
    std::vector<double> beats;
};

musicsynth::Score Load(const std::string& name) {
    return musicsynth::ScoreParser::ParseFile(std::string(TRELLUNE_MUSIC_SCORES) + "/" + name + ".score");
}

// Each beat is a multiple of the interval, not a running sum, so rounding does not build up over a
// long song. With an interval of 0.5 s and an offset of 10 the beats are 10, 10.5, 11 and so on.
std::vector<double> Beats(const musicsynth::Score& s, double offset = 0) {
    std::vector<double> b;
    for (int i = 0; i < s.beatCount(); ++i) b.push_back(offset + i * s.beatInterval());
    return b;
}

// The true beats come from the score, not from the rendered sound, so they are exact.
TestSong Plain(const std::string& name) {
    const musicsynth::Score s = Load(name);
    return {name, musicsynth::Synthesizer::Render(s, musicsynth::Arranger::Arrange(s)), Beats(s)};
}

// Eighth notes off the beat come a sixth of a beat late: the long-short of a shuffle.
TestSong Swung(const std::string& name) {
    const musicsynth::Score s = Load(name);
    auto notes = musicsynth::Arranger::Arrange(s);
    for (auto& n : notes) {
        const double frac = n.startBeat - std::floor(n.startBeat);
        // A note at beat 2.5 moves to 2.667; notes at other fractions stay. Only notes move, so
        // the score's beats remain the truth.
        if (std::abs(frac - 0.5) < 1e-6) n.startBeat += 1.0 / 6.0;
    }
    return {name + "-swing", musicsynth::Synthesizer::Render(s, notes), Beats(s)};
}

// Half the notes on beats two and four move to the "and" before them; the bar's one stays.
TestSong Syncopated(const std::string& name) {
    const musicsynth::Score s = Load(name);
    auto notes = musicsynth::Arranger::Arrange(s);
    int k = 0;
    for (auto& n : notes) {
        const double beatInBar = std::fmod(n.startBeat, s.beatsPerBar);
        // Beats count from 0 here, so 1 and 3 are beats two and four. The k++ stands last in the
        // condition, so k counts only notes on those beats and every second one of them moves: a
        // note at beat 5 in a bar of four goes to 4.5.
        if ((std::abs(beatInBar - 1) < 1e-6 || std::abs(beatInBar - 3) < 1e-6) && (k++ % 2 == 0)) n.startBeat -= 0.5;
    }
    return {name + "-syncopated", musicsynth::Synthesizer::Render(s, notes), Beats(s)};
}

// White noise 10 dB under the music.
TestSong Noisy(const std::string& name) {
    TestSong t = Plain(name);
    t.name += "-noise";
    double sum = 0;
    for (float x : t.audio.left) sum += static_cast<double>(x) * x;
    // The level is measured on the left channel alone; 10 dB down is a factor of 10^(-0.5), about
    // 0.316, of its RMS.
    const double rms = std::sqrt(sum / static_cast<double>(t.audio.left.size())) * std::pow(10.0, -10.0 / 20.0);
    // A fixed seed gives the same noise in each run, so scores can be compared between runs. Left
    // and right draw separate values.
    std::mt19937 rng(11);
    std::normal_distribution<float> n(0.0f, static_cast<float>(rms));
    for (size_t i = 0; i < t.audio.left.size(); ++i) t.audio.left[i] += n(rng), t.audio.right[i] += n(rng);
    return t;
}

// The first part of one song, cut on a beat, and then another at its own tempo.
TestSong TempoChange(const std::string& a, const std::string& b) {
    const musicsynth::Score sa = Load(a), sb = Load(b);
    const auto ra = musicsynth::Synthesizer::Render(sa, musicsynth::Arranger::Arrange(sa));
    const auto rb = musicsynth::Synthesizer::Render(sb, musicsynth::Arranger::Arrange(sb));
    // Integer division rounds the halfway point down to a whole bar: 130 beats in bars of four
    // give 65, then 16 bars, so the cut is at beat 64.
    const int cutBeat = (sa.beatCount() / 2 / sa.beatsPerBar) * sa.beatsPerBar;
    const double cut = cutBeat * sa.beatInterval();
    const auto cutFrame = static_cast<size_t>(std::lround(cut * ra.sampleRate));
    // The joined buffer keeps the first song's sample rate and the second is appended without
    // resampling, so both must be rendered at the same rate.
    TestSong t{a + "-then-" + b, ra, {}};
    t.audio.left.resize(cutFrame);
    t.audio.right.resize(cutFrame);
    t.audio.left.insert(t.audio.left.end(), rb.left.begin(), rb.left.end());
    t.audio.right.insert(t.audio.right.end(), rb.right.begin(), rb.right.end());
    // Stops short of the beat at the cut itself, as the second song's first beat falls there and
    // would otherwise be listed twice.
    for (int i = 0; i < cutBeat; ++i) t.beats.push_back(i * sa.beatInterval());
    for (double x : Beats(sb, cut)) t.beats.push_back(x);
    return t;
}

// Returns false if the file cannot be opened or fewer frames are written than the buffer holds.
// Both channels must have the same length.
bool WriteFlac(const musicsynth::StereoBuffer& s, const std::string& path) {
    SF_INFO info{};
    info.samplerate = s.sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    // Left and right samples alternate, two to a frame. They are clamped to full scale first,
    // since added noise can push a sample past it.
    std::vector<float> frames(s.left.size() * 2);
    for (size_t i = 0; i < s.left.size(); ++i)
        frames[2 * i] = std::clamp(s.left[i], -1.0f, 1.0f), frames[2 * i + 1] = std::clamp(s.right[i], -1.0f, 1.0f);
    const sf_count_t n = sf_writef_float(f, frames.data(), static_cast<sf_count_t>(s.left.size()));
    sf_close(f);
    return n == static_cast<sf_count_t>(s.left.size());
}

// Matches each found beat to the closest unused true beat within tol, then returns the harmonic
// mean of precision and recall. Both lists must ascend, because `from` never moves back. With
// truth 0, 0.5, 1 and found 0.01, 0.52, 0.55 at 0.07, the third finds 0.5 already taken: 2 hits,
// precision and recall 2/3, result 0.667.
double FMeasure(const std::vector<double>& found, const std::vector<double>& truth, double tol) {
    std::vector<bool> used(truth.size());
    int hits = 0;
    size_t from = 0;
    for (double b : found) {
        while (from < truth.size() && truth[from] < b - tol) ++from;
        size_t best = truth.size();
        double bestD = tol;
        for (size_t i = from; i < truth.size() && truth[i] <= b + tol; ++i)
            if (!used[i] && std::abs(b - truth[i]) <= bestD) bestD = std::abs(b - truth[i]), best = i;
        if (best < truth.size()) used[best] = true, ++hits;
    }
    // Leaves before the divisions below, which would have a zero divisor.
    if (found.empty() || truth.empty()) return 0;
    const double p = static_cast<double>(hits) / static_cast<double>(found.size());
    const double r = static_cast<double>(hits) / static_cast<double>(truth.size());
    return p + r > 0 ? 2 * p * r / (p + r) : 0;
}

double Nearest(double t, const std::vector<double>& truth) {
    const auto it = std::lower_bound(truth.begin(), truth.end(), t);
    double d = 1e9;
    if (it != truth.end()) d = *it - t;
    if (it != truth.begin()) d = std::min(d, t - *(it - 1));
    return d;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A file that cannot be opened yields an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The goals are printed, not enforced: a missed one leaves the exit code at 0. It is 1 when a song
// of the table cannot be written or the four-minute song gets no level.
int main(int argc, char** argv) {
    const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "trellune-song-bench";
    // Deletes everything already in the output folder, the cache included, so nothing left by an
    // earlier run can enter the results. Do not point OUT_DIR at a folder with other content.
    fs::remove_all(out);
    fs::create_directories(out / "songs");
    const std::string cache = (out / "cache").string();

    std::vector<TestSong> songs;
    for (const char* n : {"piano", "snow", "spring", "city", "forest", "autumn", "pirate", "space", "lostland"})
        songs.push_back(Plain(n));
    songs.push_back(TempoChange("city", "forest"));
    songs.push_back(TempoChange("snow", "spring"));
    songs.push_back(Swung("piano"));
    songs.push_back(Swung("pirate"));
    songs.push_back(Syncopated("city"));
    songs.push_back(Syncopated("autumn"));
    songs.push_back(Noisy("space"));
    songs.push_back(Noisy("forest"));

    std::printf("%-22s %6s %6s %7s %7s %9s %9s %8s\n", "song", "bpm", "found", "F@70ms", "turns", "on-beat", "analysis",
                "x length");
    double worstF = 1, worstOnBeat = 1;
    int allTurns = 0, allOnBeat = 0;
    for (const TestSong& t : songs) {
        const std::string file = (out / "songs" / (t.name + ".flac")).string();
        if (!WriteFlac(t.audio, file)) {
            std::printf("%s: cannot be written\n", file.c_str());
            return 1;
        }
        // Rendering and FLAC writing are done by now, so the time covers only the making of the
        // level.
        const auto start = std::chrono::steady_clock::now();
        try {
            const SongLevel level = SongLevelMaker::Make(file, Difficulty::Normal, cache);
            const double took = Seconds(start);
            SongAnalysis a;
            std::string why;
            // The tracked beats are read back from the analysis stored in the cache under the
            // level's id, so this has to follow Make.
            SongAnalysis::FromJson(ReadAll(fs::path(cache) / level.id / "analysis.json"), a, why);
            const double f = FMeasure(a.track.beats, t.beats, 0.07);
            const tools::BeatMap map = tools::LoadBeatMap(level.beatMap);
            int onBeat = 0;
            for (double turn : map.turns) onBeat += Nearest(turn, t.beats) <= 0.03 ? 1 : 0;
            // A level without turns counts as 0, not as a perfect share.
            const double share =
                map.turns.empty() ? 0 : static_cast<double>(onBeat) / static_cast<double>(map.turns.size());
            worstF = std::min(worstF, f);
            worstOnBeat = std::min(worstOnBeat, share);
            // The totals weigh each turn alike, so a song with many turns counts for more in the
            // overall share than in the per-song worst.
            allTurns += static_cast<int>(map.turns.size());
            allOnBeat += onBeat;
            // Uses the first interval only: 0.5 s gives 120 bpm. For a song with a tempo change
            // this is the tempo of its first part.
            const double trueBpm = 60.0 / (t.beats[1] - t.beats[0]);
            std::printf("%-22s %6.1f %6.1f %7.3f %7d %8.1f%% %8.2fs %8.4f\n", t.name.c_str(), trueBpm, level.tempo, f,
                        level.turns, 100 * share, took, took / t.audio.seconds());
        } catch (const SongError& e) {
            // A song without a level does not stop the run, but it sets the worst F-measure to 0
            // and adds no turns to the totals.
            std::printf("%-22s no level: %s (%s)\n", t.name.c_str(), e.what(), ProblemName(e.problem()));
            worstF = 0;
        }
    }
    std::printf(
        "worst F-measure %.3f (goal >= 0.9); turns on a beat: worst song %.1f%%, all %.1f%% of %d (goal >= 95%%)\n",
        worstF, 100 * worstOnBeat, allTurns ? 100.0 * allOnBeat / allTurns : 0.0, allTurns);

    // A four-minute song, end to end: two shipped songs one after the other and a bit more.
    TestSong longSong = TempoChange("piano", "pirate");
    // Only the audio is extended, not the beats, as this song is timed and not scored.
    const TestSong tail = Plain("lostland");
    longSong.audio.left.insert(longSong.audio.left.end(), tail.audio.left.begin(), tail.audio.left.end());
    longSong.audio.right.insert(longSong.audio.right.end(), tail.audio.right.begin(), tail.audio.right.end());
    // Makes the length exactly 240 s, cutting a longer mix and padding a shorter one with silence.
    longSong.audio.left.resize(static_cast<size_t>(240 * longSong.audio.sampleRate));
    longSong.audio.right.resize(longSong.audio.left.size());
    const std::string longFile = (out / "songs" / "four-minutes.flac").string();
    WriteFlac(longSong.audio, longFile);
    const auto start = std::chrono::steady_clock::now();
    try {
        const SongLevel level = SongLevelMaker::Make(longFile, Difficulty::Normal, cache);
        const double took = Seconds(start);
        std::printf(
            "four-minute song: %.0f s analysed and laid as a level of %d turns in %.2f s (%.4f of its length; "
            "goal under 3 s)\n",
            level.seconds, level.turns, took, took / level.seconds);
    } catch (const SongError& e) {
        std::printf("four-minute song: no level: %s\n", e.what());
        return 1;
    }
    std::printf("songs and levels: %s\n", out.string().c_str());
    return 0;
}
