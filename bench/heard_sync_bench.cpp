// How well the game's music clock follows the music as heard: a level played by the autoplay in
// real time through the real mixer on SDL's `disk` driver, whose output is read from a FIFO and
// matched sample for sample against the decoded track, so the heard position is known at every
// moment. See bench/README.md for the figures and the per-frame log.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/BusyLoad.h"
#include "bench/DiskTap.h"
#include "bench/HeardTrack.h"
#include "bench/LevelSession.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/sound/AudioSource.h"
#include "game/foundation/Toolbox.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/sound/SoundManager.h"
#include "harness/autoplay/AutoPlayer.h"
#include "tools/common/BeatMapError.h"
#include "tools/common/BeatMapFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Audio frames per device block: at 44100 Hz, 1024 frames last about 23.2 ms.
constexpr int kBlockFrames = 1024;

// One frame's record, filled in two halves: OnFrameStart appends it with the clock values,
// OnRender adds the pose. Where no cube was found, `cube` stays false and the position stays at
// zero.
struct FrameRecord {
    Clock::time_point at; // when the frame's music clock was read (its start)
    double dt = 0;
    double clock = 0; // the music clock gameplay reads
    bool playing = false;
    double ownHeard = 0; // what the device says is heard
    bool cube = false;
    double x = 0, y = 0, z = 0; // the drawn cube, at the frame's end
};

// Reads the music clock as the frame starts and the cube's pose as it is drawn.
class Recorder final : public engine::EngineSystem {
public:
    // Room for 20000 frames, about 333 s at 60 a second, so the vector does not reallocate within
    // a run of that length; a longer one just grows it.
    explicit Recorder(engine::AudioDevice& audio) : audio_(audio) { frames_.reserve(20000); }
    void OnFrameStart(engine::Engine& world) override {
        FrameRecord r;
        // Stamped right next to the clock reading below: time spent between the two would count as
        // an error of the music clock.
        r.at = Clock::now();
        r.dt = world.time().unscaledDeltaTime();
        r.clock = audio_.MusicPosition();
        r.playing = audio_.IsMusicPlaying();
        r.ownHeard = audio_.HeardMusicPosition();
        frames_.push_back(r);
        // Tried again on each playing frame until a track is found, then the searches by type
        // stop.
        if (r.playing && track_.empty()) NoteTrack(world);
    }
    void OnRender(engine::Engine& world) override {
        // The search runs only while the reference is empty, so a cube created later, or one that
        // replaces a destroyed cube, is picked up.
        if (!cube_) cube_ = world.FindObjectOfType<game::PlayerMovement>();
        game::PlayerMovement* cube = cube_.Get();
        if (!cube || frames_.empty()) return;
        const auto p = cube->transform().position();
        FrameRecord& r = frames_.back();
        r.cube = true;
        r.x = p.x;
        r.y = p.y;
        r.z = p.z;
        // The last speed seen stays; WriteLog divides the distances of all frames by this one
        // value.
        speed_ = cube->speed;
    }
    const std::vector<FrameRecord>& frames() const { return frames_; }
    const std::string& track() const { return track_; }
    const std::string& beatMap() const { return beatMap_; }
    double speed() const { return speed_; }

private:
    // Follows the toolbox to the clip of the background music. A null link on the way leaves
    // track_ empty, and the next playing frame tries again. The beat map is looked up on its own,
    // so it can be known without the track and the other way round.
    void NoteTrack(engine::Engine& world) {
        auto* box = world.FindObjectOfType<game::Toolbox>();
        if (box && box->soundManager && box->soundManager->bgAudioSource && box->soundManager->bgAudioSource->clip)
            track_ = box->soundManager->bgAudioSource->clip->file;
        if (auto* run = world.FindObjectOfType<game::GameplayScript>())
            beatMap_ = world.resources().ResolveAsset(run->beatMap.path);
    }
    engine::AudioDevice& audio_;
    std::vector<FrameRecord> frames_;
    engine::Ref<game::PlayerMovement> cube_;
    std::string track_, beatMap_;
    double speed_ = 0;
};

struct Figures {
    double median = 0, p99 = 0, worst = 0; // ms; p99 and worst by size, with their sign
    size_t count = 0;
};

// Takes seconds and gives milliseconds. The values are sorted twice: by value for the median (the
// upper of the two middle ones for an even count) and by size for p99 and worst, which keep their
// sign. No values give zeros with count 0.
Figures Summarise(std::vector<double> values) {
    Figures f;
    f.count = values.size();
    if (values.empty()) return f;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    f.median = sorted[sorted.size() / 2] * 1000;
    std::sort(values.begin(), values.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
    // The rank is rounded up and then made an index: 250 values give ceil(247.5) - 1 = 247, and 10
    // values give 9, which is also the worst.
    const size_t p99 = std::min(values.size() - 1, static_cast<size_t>(std::ceil(0.99 * values.size())) - 1);
    f.p99 = values[p99] * 1000;
    f.worst = values.back() * 1000;
    return f;
}

// The one-minute load average, the first number of /proc/loadavg; -1 when it cannot be read.
double LoadAverage() {
    double one = -1;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &one) != 1) one = -1;
        std::fclose(f);
    }
    return one;
}

const char* kHelp = R"(Plays a level by autoplay in real time (60 frames a second, headless) through the real mixer
on SDL's disk audio driver, reads what the driver writes from a FIFO, stamping each block as it
is written, and finds every block in the decoded track sample for sample. Reports:
  frame: the music clock minus the heard position at each frame's start, while both run;
  turn:  the heard position minus the beat at the moment the music clock passed each turn's beat;
  jump:  the largest step of the clock off the frame's time (dt), at the start and after;
  heard: the first track frame heard (0: nothing lost at the start) and frames skipped.
Figures are median, p99 and worst (by size, with sign) in ms. The last line, "heard_sync: ...",
holds them all for scripts.

The pose log (--log FILE) has one line per frame, space-separated, '#' lines are comments:
  frame t_s dt_s playing clock_s heard_s own_heard_s x y z along_m cube_s
  t_s        the frame's start on the monotonic clock, seconds since the first frame
  dt_s       the frame's real length given to the engine
  playing    1 while the music plays
  clock_s    the music clock gameplay read in this frame (seconds of track)
  heard_s    the heard position at t_s from the device's output ('nan' outside the track)
  own_heard_s what the device itself reports as heard
  x y z      the drawn cube's position (at the frame's render)
  along_m    its distance along the track from where it stood in the first frame
  cube_s     along_m / the cube's speed: the track time the drawn cube stands for
so the drawn cube minus the heard position is cube_s - heard_s. Then one line per turn:
  turn index beat_s t_s heard_s
)";

// A beat the music clock passed: `index` counts from 1, `beat` and `heard` are seconds of track,
// and `t` is seconds since the first frame.
struct Turn {
    size_t index;
    double beat, t, heard;
};

// What PlayLevel hands back. It can return true with `samples` still empty, when no track was
// noted or decoded, so the caller checks for that separately.
struct Played {
    std::string summary, error;
    bool completed = false;
    std::vector<std::int16_t> samples; // the track, decoded
};

// Plays the level in real time at 60 frames a second, until the run ends or `seconds` have passed.
bool PlayLevel(int level, double seconds, engine::SdlMixerAudio& audio, Recorder& recorder, Played& out) {
    bench::LevelSession::Options o;
    o.level = level;
    o.audio = &audio;
    bench::LevelSession session(o);
    if (!session.error().empty()) {
        out.error = session.error();
        return false;
    }
    // The engine gets a pointer to the caller's recorder, which is why it is removed again below
    // before the session ends.
    session.world().AddSystem(&recorder);
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto last = Clock::now();
    auto next = last;
    const auto begun = last;
    for (;;) {
        const auto now = Clock::now();
        // The real time since the last frame, not a fixed 1/60 s, so that game time keeps pace
        // with the audio device. The first frame gets almost zero.
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (!session.Frame(dt)) break;
        if (session.autoplayer()->outcome() != autoplay::AutoPlayer::Outcome::Running) break;
        if (seconds > 0 && now - begun > std::chrono::duration<double>(seconds)) break;
        // The cap holds even with `seconds` at 0, so a run that never ends cannot hang the bench.
        if (now - begun > std::chrono::minutes(10)) break;
        // The deadline moves by whole periods instead of being counted from now, so a frame that
        // wakes late does not delay those after it. More than four periods behind, about 67 ms,
        // the schedule starts afresh.
        next += period;
        if (next < Clock::now() - 4 * period) next = Clock::now(); // a long hitch: no catching up
        std::this_thread::sleep_until(next);
    }
    out.completed = session.completed();
    out.summary = session.Summary();
    session.world().RemoveSystem(&recorder);
    audio.StopMusic();
    // Decoded only after the run, so the work does not disturb the frames being measured.
    if (!recorder.track().empty()) out.samples = bench::HeardTrack::Decode(recorder.track(), out.error);
    return true;
}

struct Analysis {
    // Has one entry for each recorded frame, so WriteLog can use the same index for both.
    std::vector<double> heardAt; // per frame, nan outside the track
    std::vector<double> frameErrors, turnErrors;
    std::vector<Turn> turns;
    // Both in seconds and starting at 0, so they are never negative: the first for steps that land
    // in the first second of the track, the second for later ones.
    double startJump = 0, largestStep = 0;
};

// Compares the recorded clock with the heard position in two passes: over the frames for errors
// and jumps, then over the beats for turns. HeardTrack must already have its blocks placed.
Analysis Analyse(const std::vector<FrameRecord>& frames, const bench::HeardTrack& heard,
                 const std::vector<double>& beats, Clock::time_point origin) {
    Analysis a;
    a.heardAt.assign(frames.size(), std::nan(""));
    for (size_t i = 0; i < frames.size(); ++i) {
        double h = 0;
        if (heard.HeardAt(frames[i].at, h)) a.heardAt[i] = h;
        // Positions before the track's start or past its end stay in heardAt for the log but do
        // not count as errors. A positive error means that the music clock is ahead of what is
        // heard.
        if (frames[i].playing && !std::isnan(a.heardAt[i]) && h >= 0 && h < heard.Length())
            a.frameErrors.push_back(frames[i].clock - h);
        // A step needs two playing frames in a row; otherwise the start of the music would count
        // as a jump.
        if (i == 0 || !frames[i].playing || !frames[i - 1].playing) continue;
        // A jump is a move beyond the frame's time, or back; holding still is none.
        const double moved = frames[i].clock - frames[i - 1].clock;
        // With a dt of 0.016 s, a move of 0.040 gives 0.024, a move of -0.005 gives 0.005 and no
        // move gives 0.
        const double jump = std::max(moved - frames[i].dt, -moved);
        double& largest = frames[i].clock < 1.0 ? a.startJump : a.largestStep;
        largest = std::max(largest, jump);
    }
    // The turns: when the music clock passed each beat, what was heard.
    size_t k = 1;
    // k never goes back, so the beats must be in ascending order. It starts at 1 so that frames[k
    // - 1] exists, and it stays put after a turn, so two beats between the same two frames are
    // both found.
    for (size_t b = 0; b < beats.size(); ++b) {
        while (k < frames.size() && !(frames[k].playing && frames[k - 1].playing && frames[k].clock >= beats[b])) ++k;
        if (k >= frames.size() || frames[k - 1].clock >= beats[b]) break;
        const FrameRecord& before = frames[k - 1];
        const FrameRecord& after = frames[k];
        const double span = std::chrono::duration<double>(after.at - before.at).count();
        // The clock is taken as linear between the frames. Before is below the beat and after is
        // not, so the divisor is positive and f is above 0 and at most 1. With clocks of 1.990 and
        // 2.010 and a beat at 2.000, f is 0.5: for frames 16 ms apart, the turn lies 8 ms after
        // the earlier one.
        const double f = (beats[b] - before.clock) / (after.clock - before.clock);
        const auto at =
            before.at + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(f * span));
        double h = 0;
        // A beat with no heard position is left out, but the later ones keep their numbers, so the
        // log shows the gap.
        if (!heard.HeardAt(at, h)) continue;
        a.turns.push_back({b + 1, beats[b], std::chrono::duration<double>(at - origin).count(), h});
        // The sign is the reverse of the frame errors: a music clock that runs ahead gives
        // positive frame errors and negative turn errors.
        a.turnErrors.push_back(h - beats[b]);
    }
    return a;
}

void WriteLog(const std::string& file, int level, int busy, const Recorder& recorder, const Analysis& a,
              Clock::time_point origin) {
    std::ofstream out(file);
    out << "# heard_sync_bench level " << level << " busy " << busy << "\n";
    out << "# frame t_s dt_s playing clock_s heard_s own_heard_s x y z along_m cube_s\n";
    double x0 = 0, z0 = 0;
    bool origin0 = false;
    char line[320];
    const std::vector<FrameRecord>& frames = recorder.frames();
    // Without a known speed the divisor is 1, which avoids a division by zero and makes cube_s
    // equal to along_m.
    const double speed = recorder.speed() > 0 ? recorder.speed() : 1.0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameRecord& r = frames[i];
        // Distances count from the first frame that has a cube, which may come later than the
        // first frame of the log.
        if (r.cube && !origin0) {
            x0 = r.x;
            z0 = r.z;
            origin0 = true;
        }
        // Legs run along -X and -Z in turn: the distance along is what both have lost.
        const double along = r.cube ? (x0 - r.x) + (z0 - r.z) : std::nan("");
        // The column order is also written out in the header line above and in kHelp; change all
        // three together. A cube that went from (0, 0) to x = -3, z = -4 has along_m 7.
        std::snprintf(line, sizeof line, "%zu %.6f %.6f %d %.6f %.6f %.6f %.4f %.4f %.4f %.4f %.6f\n", i,
                      std::chrono::duration<double>(r.at - origin).count(), r.dt, r.playing ? 1 : 0, r.clock,
                      a.heardAt[i], r.ownHeard, r.x, r.y, r.z, along, along / speed);
        out << line;
    }
    out << "# turn index beat_s t_s heard_s\n";
    for (const Turn& t : a.turns) {
        std::snprintf(line, sizeof line, "turn %zu %.6f %.6f %.6f\n", t.index, t.beat, t.t, t.heard);
        out << line;
    }
}

// Runs the whole measurement in an order that matters: busy loops, FIFO reader, audio device,
// level, then device closed, blocks collected, matched and analysed. Setup failures and a missing
// track return 1.
int RunBench(int argc, char** argv) {
    int level = 1, busy = 0;
    double seconds = 0;
    std::string logFile;
    CLI::App cli{kHelp};
    cli.add_option("--level", level, "The level to play (1-based)");
    cli.add_option("--busy", busy, "Busy loops to run alongside (processes spinning on a core each)");
    cli.add_option("--log", logFile, "Writes the per-frame log of clock, heard position and cube pose here");
    cli.add_option("--seconds", seconds, "Stops after this many seconds of play (0: when the run ends)");
    // The macro returns from this function by itself on --help or a bad option, so nothing has
    // been started by then.
    CLI11_PARSE(cli, argc, argv);

    // If the FIFO's reader goes away, a write then fails with an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Before any thread exists: the loops are plain copies of this process, spinning.
    bench::BusyLoad load(std::max(0, busy));

    // The process id keeps benches running at the same time apart.
    const std::string fifo = "/tmp/trellune-heard-" + std::to_string(::getpid()) + ".fifo";
    // The reader is set up before the device, because opening a FIFO for writing normally waits
    // until someone reads it. A block is 4096 bytes: 1024 frames of two 16-bit samples.
    bench::DiskTap tap(fifo, kBlockFrames * 4);
    if (!tap.error().empty()) {
        std::fprintf(stderr, "heard_sync_bench: %s\n", tap.error().c_str());
        return 1;
    }
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    // Comes after the two variables above, since SDL reads them when it opens the audio device.
    auto audio = engine::SdlMixerAudio::Create(kBlockFrames);
    if (!audio) {
        std::fprintf(stderr, "heard_sync_bench: the disk audio driver does not open\n");
        return 1;
    }
    auto recorder = std::make_unique<Recorder>(*audio);
    Played played;
    if (!PlayLevel(level, seconds, *audio, *recorder, played)) {
        std::fprintf(stderr, "heard_sync_bench: %s\n", played.error.c_str());
        return 1;
    }
    // Must come before Finish, so that the reader can reach the end of the stream. The recorder
    // still holds a reference to the device, so from here on only its recorded data may be used.
    audio.reset(); // closes the driver's end of the FIFO
    const std::vector<bench::DiskTap::Block> blocks = tap.Finish();
    const double loadAverage = LoadAverage();
    if (played.samples.empty()) {
        std::fprintf(stderr, "heard_sync_bench: no track to match (%s)\n", played.error.c_str());
        return 1;
    }
    // The samples are moved out, which is why the check for an empty track comes first.
    bench::HeardTrack heard(std::move(played.samples), 2, 44100);
    heard.Place(blocks);

    // Stays empty when the beat map is unknown or does not load. The bench then goes on without
    // turn figures, as the frame figures do not need them.
    std::vector<double> beats;
    if (!recorder->beatMap().empty()) {
        try {
            beats = tools::LoadBeatMap(recorder->beatMap()).turns;
        } catch (const tools::BeatMapError& e) {
            std::fprintf(stderr, "heard_sync_bench: %s\n", e.what());
        }
    }
    const std::vector<FrameRecord>& frames = recorder->frames();
    // Time zero for the log and the turns; with no frames any value will do.
    const auto origin = frames.empty() ? Clock::now() : frames.front().at;
    const Analysis a = Analyse(frames, heard, beats, origin);
    if (!logFile.empty()) WriteLog(logFile, level, busy, *recorder, a, origin);

    const bench::HeardTrack::Summary& s = heard.summary();
    const Figures fe = Summarise(a.frameErrors);
    const Figures te = Summarise(a.turnErrors);
    std::printf("%s\n", played.summary.c_str());
    std::printf("level %d, %d busy loops, load average %.1f on %u cores, reader %s\n", level, load.loops(), loadAverage,
                std::thread::hardware_concurrency(), tap.realtime() ? "real-time" : "normal priority");
    std::printf(
        "blocks %d: %d matched, %d under effects, %d silent, %d unplaced; %d restarts, %lld frames "
        "skipped; first frame heard %lld, last %lld of %.0f\n",
        s.blocks, s.matched, s.continued, s.silent, s.unplaced, s.restarts, s.skipped, s.firstFrame, s.lastFrame,
        heard.Length() * 44100);
    std::printf("frame clock - heard (%zu frames): median %.2f ms, p99 %.2f ms, worst %.2f ms\n", fe.count, fe.median,
                fe.p99, fe.worst);
    std::printf("turn heard - beat (%zu turns): median %.2f ms, p99 %.2f ms, worst %.2f ms\n", te.count, te.median,
                te.p99, te.worst);
    std::printf("clock step off dt: first second %.2f ms, after %.2f ms\n", a.startJump * 1000, a.largestStep * 1000);
    // Scripts read this line by its key names. Figures without values also print as 0.00, so the
    // counts in the lines above tell whether anything was measured.
    std::printf(
        "heard_sync: level=%d busy=%d load=%.1f completed=%d frame_median=%.2f frame_p99=%.2f "
        "frame_worst=%.2f turn_median=%.2f turn_p99=%.2f turn_worst=%.2f start_jump=%.2f step=%.2f "
        "first_frame=%lld skipped=%lld restarts=%d\n",
        level, load.loops(), loadAverage, played.completed ? 1 : 0, fe.median, fe.p99, fe.worst, te.median, te.p99,
        te.worst, a.startJump * 1000, a.largestStep * 1000, s.firstFrame, s.skipped, s.restarts);
    // A level that was not completed still ends with 0 here; it shows only as completed=0.
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Catching here unwinds RunBench, so the destructors of the load, the tap and the device run
    // before the exit.
    try {
        return RunBench(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "heard_sync_bench: %s\n", e.what());
        return 1;
    }
}
