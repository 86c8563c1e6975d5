/*
 * Keeps the list of songs found in the music folder and has one worker thread make a level from
 * each. Songs triggers Scan, which puts new files into entries_ and queue_; Work takes them from
 * the queue and writes progress and outcome back to the entry with the same path. mutex_ guards
 * both lists but is not held during an analysis, so callers can go on asking. Choose accepts a
 * song only once its level is ready.
 */
#include "app/SongShelf.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "app/SongStarter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/foundation/SongRules.h"
#include "tools/levelgen/Theme.h"
#include "tools/songanalysis/SongId.h"
#include "tools/songanalysis/SongLevelMaker.h"
#include "tools/songanalysis/SongProblem.h"

namespace app {
namespace fs = std::filesystem;

namespace {
// A folder is looked at again at most this often while the page asks.
constexpr auto kRescan = std::chrono::seconds(1);
} // namespace

SongShelf::SongShelf(engine::Engine& world, const fs::path& data)
    : world_(world), folder_(data / "music"), cache_(SongStarter::CacheFolder(data)) {
    // Set before the thread starts, so the folder does not change under a running worker.
    levelgen::Theme::SetFolder(world.resources().assetRoot() + "/themes");
    worker_ = std::thread([this] { Work(); });
}

SongShelf::~SongShelf() {
    {
        // Under the lock, so the worker cannot miss the wake between its look and its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // From now on progress answers false, which asks a running analysis to end; the join waits
    // until it has.
    if (worker_.joinable()) worker_.join();
}

bool SongShelf::LooksLikeSong(const fs::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static const char* kKnown[] = {".wav", ".flac", ".ogg", ".oga", ".opus", ".mp3", ".aiff", ".aif"};
    return std::any_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return ext == k; });
}

void SongShelf::Scan() {
    std::vector<std::string> found;
    std::error_code ec;
    // With error codes, a missing folder gives an empty list instead of an exception.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && LooksLikeSong(it->path())) found.push_back(it->path().string());
    }
    // The binary search below needs this order, and new songs are queued in it.
    std::sort(found.begin(), found.end());
    // Locked only now, so the worker does not wait while the disk is read.
    std::lock_guard<std::mutex> lock(mutex_);
    // Gone from the folder: forgotten, unless it is being listened to (that ends by itself).
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      return e.song.state != State::Analysing &&
                                             !std::binary_search(found.begin(), found.end(), e.song.file);
                                  }),
                   entries_.end());
    bool queued = false;
    for (const std::string& file : found) {
        // Matched by path whatever the state, so a song that failed is not queued again while its
        // file stays in the folder.
        const bool known =
            std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.song.file == file; });
        if (known) continue;
        Entry e;
        e.song.file = file;
        e.song.title = songanalysis::SongLevelMaker::TitleOf(file);
        entries_.push_back(e);
        queue_.push_back(file);
        queued = true;
    }
    if (queued) wake_.notify_all();
}

std::vector<game::SongLibrary::Song> SongShelf::Songs() {
    const auto now = std::chrono::steady_clock::now();
    // lastScan_ is outside the lock, so Songs must be called from one thread only.
    if (now - lastScan_ >= kRescan) {
        lastScan_ = now;
        Scan();
    }
    std::vector<Song> out;
    // Locked after Scan, which takes the same non-recursive mutex itself. The caller gets copies
    // and can read them without the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.song);
    return out;
}

bool SongShelf::Add(const std::string& path, std::string& error) {
    std::error_code ec;
    const fs::path from(path);
    // The comma sets the message first and then returns false.
    if (!fs::is_regular_file(from, ec)) return error = path + " is not a file", false;
    if (!LooksLikeSong(from)) return error = path + " is not a sound file the game reads", false;
    // The same file again is already there; another of the same name gets a number.
    fs::path to = folder_ / from.filename();
    // If song.mp3 is taken by a different song, the next names tried are "song (2).mp3" and "song
    // (3).mp3", until one is free.
    for (int n = 2; fs::exists(to, ec); ++n) {
        // The first test catches a file picked from the music folder itself. Sizes are compared
        // before the ids, so files of different length are told apart without computing an id.
        if (fs::equivalent(from, to, ec) ||
            (fs::file_size(from, ec) == fs::file_size(to, ec) &&
             songanalysis::SongId(from.string()) == songanalysis::SongId(to.string()))) {
            Scan();
            return true;
        }
        to = folder_ / (from.stem().string() + " (" + std::to_string(n) + ")" + from.extension().string());
    }
    fs::create_directories(folder_, ec);
    // Copied beside and renamed: a full disk leaves no half song in the folder.
    const fs::path part = to.string() + ".part";
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, to, ec);
    if (ec) {
        fs::remove(part, ec);
        error = "cannot copy " + path + " into " + folder_.string();
        return false;
    }
    engine::Log::Info("My music: added " + to.filename().string());
    // Called directly, without the one-second limit, so the new song is in the next list.
    Scan();
    return true;
}

bool SongShelf::Choose(const std::string& file) {
    Entry chosen;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.song.file == file; });
        // The scene and level folder are filled in only when a song becomes Ready.
        if (it == entries_.end() || it->song.state != State::Ready) return false;
        chosen = *it;
    }
    world_.resources().AddAssetRoot(chosen.levelFolder);
    game::SongRules::Start({chosen.song.id, chosen.song.title, chosen.song.scene, chosen.song.file});
    return true;
}

void SongShelf::Work() {
    while (true) {
        std::string file;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            // Checked before the queue, so songs still waiting are not begun once the shelf is
            // stopping.
            if (stop_) return;
            file = queue_.front();
            queue_.pop_front();
            for (Entry& e : entries_)
                if (e.song.file == file) e.song.state = State::Analysing;
        }
        // Called by the analysis with the share done; the answer false tells it to cancel.
        const auto progress = [&](double f) {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Entry& e : entries_)
                if (e.song.file == file) e.song.progress = f;
            return !stop_.load();
        };
        // Finds the entry by path under the lock each time, because Scan may have moved entries
        // meanwhile; a kept pointer could dangle.
        const auto settle = [&](const std::function<void(Entry&)>& f) {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Entry& e : entries_)
                if (e.song.file == file) f(e);
        };
        try {
            const songanalysis::SongLevel level =
                songanalysis::SongLevelMaker::Make(file, songanalysis::Difficulty::Normal, cache_.string(), progress);
            settle([&](Entry& e) {
                e.song.state = State::Ready;
                e.song.progress = 1;
                e.song.id = level.id + "_" + songanalysis::DifficultyName(level.difficulty);
                e.song.scene = level.scene;
                e.song.turns = level.turns;
                e.song.seconds = level.seconds;
                e.levelFolder = level.folder;
            });
            engine::Log::Info("My music: " + level.title + " is ready");
        } catch (const songanalysis::SongError& e) {
            // Cancelling comes from progress after stop_ is set, so the thread ends here. Other
            // problems mark just this song as failed, and the loop takes the next one.
            if (e.problem() == songanalysis::SongProblem::Cancelled) return;
            engine::Log::Warning("My music: " + songanalysis::SongLevelMaker::TitleOf(file) + " gives no level (" +
                                 songanalysis::ProblemName(e.problem()) + "): " + e.what());
            settle([&](Entry& entry) {
                entry.song.state = State::Failed;
                entry.song.problem = songanalysis::ProblemName(e.problem());
            });
        }
    }
}

} // namespace app
