/*
 * Seeds a preferences store, loads a registry scene so that game::UserPrefs reads it, then checks
 * the fields, and in the other direction calls a save and checks the keys. The order matters: what
 * a test stores has to be in place before LoadRegistry, because loading the scene is what reads
 * it. Restart begins a new run; with the memory store it also brings an empty store, while the
 * SQLite tests find their file again. Time stamps travel by way of GameManager fields, so the
 * tests watch both objects.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "game/GameFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/popups/SaveFailedNotice.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "platform/prefs/InjectSqliteWriteFailure.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "support/TimeZone.h"

namespace {

using engine::LogLevel;
using platform::DateTime;

class UserPrefsTest : public gametest::GameTest {
protected:
    // Fetches both pointers from the toolbox of the scene just loaded, so it is called again after
    // each Restart.
    void LoadRegistry(const char* scene = "play_registry") {
        ASSERT_TRUE(Load(scene));
        prefs = game::Toolbox::Instance()->userPrefs.Get();
        flow = game::Toolbox::Instance()->gameManager.Get();
        ASSERT_TRUE(prefs && flow);
    }
    // The cast is to a reference, so it throws std::bad_cast when the configured store is of
    // another type. The tests on the SQLite store therefore check values through a new run and not
    // through this.
    platform::MemoryPreferencesStore& store() const {
        return dynamic_cast<platform::MemoryPreferencesStore&>(*services->preferences);
    }
    DateTime Now() const { return services->clock->Now(); }

    game::UserPrefs* prefs = nullptr;
    game::GameManager* flow = nullptr;
};

// The first level, item and environment start unlocked and the others locked. The last comparison
// uses an empty initialiser, which fills the nine elements with zero.
TEST_F(UserPrefsTest, AFreshInstallLoadsTheDefaults) {
    engine::LogCapture logs;
    LoadRegistry();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "LOAD!"));
    EXPECT_EQ(prefs->totalCubes, 15);
    EXPECT_EQ(prefs->totalCoins, 0);
    EXPECT_EQ(prefs->gameAudio, 1);
    EXPECT_EQ(prefs->currentLevel, 0);
    EXPECT_EQ(prefs->gdprConsent, 0);
    EXPECT_EQ(prefs->levelsUnlockedEnv1, (std::array<int, 10>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(prefs->item1Unlocked, (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(prefs->environmentsUnlocked, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(prefs->unlockedByVideo, (std::array<int, 9>{}));
}

// A save that fails (a full disk) tells the player once, keeps what is earned meanwhile, and
// lands by itself once there is room again: on the slow retry, or on the next save.
TEST_F(UserPrefsTest, AFailedSaveShowsOneNoticeAndLandsWhenThereIsRoomAgain) {
    // The lambda goes through the fixture's world at each call, so it still counts the right
    // objects after Restart has replaced that world.
    const auto notices = [&] { return world->FindObjectsOfType<game::SaveFailedNotice>().size(); };
    for (const bool byRetry : {true, false}) {
        SCOPED_TRACE(byRetry ? "the retry" : "the next save");
        Restart();
        LoadRegistry();
        store().FailWritesOf("TotalCoins"); // every write fails while one does, as on a full disk
        engine::LogCapture logs;
        prefs->totalCoins = 50;
        prefs->Save();
        const DateTime lock = Now().AddDays(1);
        // Levels are counted from 0 here and from 1 in the keys: level 2 is stored under
        // LockTimeLvl3, which is checked further down.
        prefs->SaveLevelLockTimes(lock, 2);
        flow->rechargeTime = Now().AddSeconds(300);
        prefs->SaveTime();
        // By now three separate saves have failed: the profile, the lock time and the recharge
        // stamp. They still have to add up to one notice.
        Frames(1);
        EXPECT_EQ(notices(), 1u);
        EXPECT_EQ(prefs->LoadLevelUnlockTimes(2), lock) << "the unsaved lock time is the one in force";

        prefs->totalCoins = 80; // earned while the disk is full
        prefs->Save();
        Seconds(45); // the retries fail too
        EXPECT_EQ(notices(), 1u) << "one notice for the whole spell";
        EXPECT_FALSE(store().HasKey("TotalCoins"));

        // After 45 seconds the retry timer can be anywhere in its interval. Waiting one whole
        // interval plus a second is sure to take in a retry, whatever the phase.
        store().ClearFailures();
        if (byRetry)
            Seconds(game::UserPrefs::kRetrySeconds + 1);
        else
            prefs->Save();
        Frames(1);
        // 80 and not 50: what lands is the field's value at the time of the write that succeeds,
        // not the one from the first failed save. The default of -1 tells a missing key from a
        // stored number.
        EXPECT_EQ(store().GetInt("TotalCoins", -1), 80);
        // Neither SaveLevelLockTimes nor SaveTime is called again, so the retry or the plain Save
        // has to carry the stamps that are still pending.
        EXPECT_EQ(store().GetString("LockTimeLvl3", ""), lock.ToStorageText());
        EXPECT_EQ(store().GetString("RechargeTime", ""), flow->rechargeTime.ToStorageText());
        EXPECT_TRUE(logs.Contains(LogLevel::Info, "UserPrefs: the profile is saved again"));
        EXPECT_EQ(notices(), 0u) << "the notice goes when the save lands";

        // A later spell tells the player again.
        store().FailWritesOf("TotalCoins");
        // SaveCoins writes a single key, which shows that a failure in a partial save raises the
        // notice as well as one in Save.
        prefs->SaveCoins();
        Frames(1);
        EXPECT_EQ(notices(), 1u);
    }
}

TEST_F(UserPrefsTest, EveryKeyOfTheTableRoundTrips) {
    // Pairs a key with a pointer to the member it belongs to, so one loop can seed, compare and
    // change the fields through prefs->*field.
    struct Entry {
        const char* key;
        int game::UserPrefs::*field;
    };
    using P = game::UserPrefs;
    const Entry table[] = {
        {"CurrentLevel", &P::currentLevel},       {"GameAudio", &P::gameAudio},
        {"TotalCubes", &P::totalCubes},           {"TotalCoins", &P::totalCoins},
        {"CurrentCharacter", &P::curCharacter},   {"HighScore", &P::highScore},
        {"GraphicQuality", &P::graphicQuality},   {"Language", &P::language},
        {"VideosWatched", &P::videosWatched},     {"AppRated", &P::appRated},
        {"ControlType", &P::controlType},         {"FirstRun", &P::firstRun},
        {"TutorialShowed", &P::tutorialShowed},   {"PromotionShown", &P::promotionShown},
        {"CurFaceMaterial", &P::curFaceMaterial}, {"CurBodyMaterial", &P::curBodyMaterial},
        {"GDPRConsent", &P::gdprConsent},
    };
    // Stored values come back as values, unclamped ("GameAudio" 0: the sound manager turns any
    // other value but 1 into 0 as it starts).
    auto stored = [](const Entry& e, int v) { return std::string(e.key) == "GameAudio" ? 0 : v; };
    // Every key gets its own number, so two keys swapped in the table would show: CurrentLevel is
    // 100, TotalCubes 102 and so on up to GDPRConsent with 116. GameAudio uses up 101 but is
    // stored as 0. The later loops must walk the table in the same order for the numbers to match.
    int v = 100;
    for (const Entry& e : table) store().SetInt(e.key, stored(e, v++));
    // One element of each array is seeded, its key counting from 1. Env1Level_3 is index 2, and
    // because Env1Level_1 is absent its default of 1 stays, which gives {1, 0, 1, 0, ...} below.
    store().SetInt("Env1Level_3", 1);
    store().SetInt("levelsStarsEnv1_10", 3);
    store().SetInt("LevelsPercentage_1", 75);
    store().SetInt("Environment_2", 1);
    store().SetInt("Item1_5", 1);
    store().SetInt("UnlockedByVideoLvl9", 1);
    LoadRegistry();
    v = 100;
    for (const Entry& e : table) EXPECT_EQ(prefs->*e.field, stored(e, v++)) << e.key;
    EXPECT_EQ(prefs->levelsUnlockedEnv1, (std::array<int, 10>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(prefs->levelsStarsEnv1[9], 3);
    EXPECT_EQ(prefs->levelsPercentage[0], 75);
    EXPECT_EQ(prefs->environmentsUnlocked[1], 1);
    EXPECT_EQ(prefs->item1Unlocked[4], 1);
    EXPECT_EQ(prefs->unlockedByVideo[8], 1);

    // And values go back under their keys, in one transaction.
    v = 500;
    // GameAudio needs no exception this time: the sound manager has already started, so the 501
    // put in the field is written as it stands.
    for (const Entry& e : table) prefs->*e.field = v++;
    prefs->levelsPercentage[9] = 100;
    prefs->unlockedByVideo[0] = 1;
    // Counted before Save, so that the difference of exactly one shows all the keys going into one
    // commit.
    const int commits = store().CommitCount();
    engine::LogCapture logs;
    prefs->Save();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "SAVE!"));
    EXPECT_EQ(store().CommitCount(), commits + 1);
    v = 500;
    for (const Entry& e : table) EXPECT_EQ(store().GetInt(e.key, -1), v++) << e.key;
    EXPECT_EQ(store().GetInt("LevelsPercentage_10", -1), 100);
    EXPECT_EQ(store().GetInt("UnlockedByVideoLvl1", -1), 1);
    EXPECT_EQ(store().GetInt("Env1Level_3", -1), 1);
    EXPECT_FALSE(store().HasKey("RechargeTime")) << "Save writes no time stamp";
}

TEST_F(UserPrefsTest, Ship1UpgradeIsNeverLoadedAndAlwaysStoredAsZero) {
    // 9 differs from the 0 the field must hold and from the -1 that stands for a missing key, so
    // neither check can pass by chance.
    store().SetInt("Ship1Upgrade", 9);
    LoadRegistry();
    EXPECT_EQ(prefs->ship1Upgrade, 0);
    prefs->Save();
    EXPECT_EQ(store().GetInt("Ship1Upgrade", -1), 0);
}

TEST_F(UserPrefsTest, LockTimesRoundTripAndDefaultToTodaysMidnight) {
    LoadRegistry();
    const DateTime lock = Now().AddSeconds(600);
    prefs->SaveLevelLockTimes(lock, 0);
    // SaveLevelLockTimes sets the flag in memory but writes only the stamp. The flag reaches the
    // store with the next full save.
    EXPECT_EQ(prefs->unlockedByVideo[0], 1);
    EXPECT_EQ(store().GetString("LockTimeLvl1", ""), lock.ToStorageText());
    EXPECT_FALSE(store().HasKey("UnlockedByVideoLvl1")) << "the caller saves the rest";
    engine::LogCapture logs;
    EXPECT_EQ(prefs->LoadLevelUnlockTimes(0), lock);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "LoadLock -> 0"));

    // The expected default is the start of the day the fixture's clock stands on, so this date has
    // to follow that clock if it is ever changed.
    const DateTime midnight = *DateTime::FromCivil(2024, 1, 31);
    struct Case {
        int level;
        const char* stored; // under LockTimeLvl2, or null
        const char* warning;
    };
    // The rows share one store, so their order counts: the row without a stored text must come
    // before those that leave "" and "12abc" under LockTimeLvl2. Nine levels have a key, 0 to 8,
    // so 9 and -1 are the nearest indices outside.
    for (const Case c : {Case{1, nullptr, nullptr}, Case{1, "", nullptr},
                         Case{1, "12abc", "UserPrefs: unreadable time stamp under LockTimeLvl2 ignored"},
                         Case{9, nullptr, "UserPrefs: level 9 has no lock time key"},
                         Case{-1, nullptr, "UserPrefs: level -1 has no lock time key"}}) {
        SCOPED_TRACE(c.level);
        logs.Clear();
        if (c.stored) store().SetString("LockTimeLvl2", c.stored);
        EXPECT_EQ(prefs->LoadLevelUnlockTimes(c.level), midnight);
        // A missing or empty stamp is no cause for a warning. The single entry expected then is
        // the LoadLock line, which is logged at each load.
        if (c.warning)
            EXPECT_TRUE(logs.Contains(LogLevel::Warning, c.warning));
        else
            EXPECT_TRUE(logs.Entries().size() == 1);
    }
    // The load of level 9 above logged this same warning. Without clearing, the check would pass
    // even if the save had logged nothing.
    logs.Clear();
    prefs->SaveLevelLockTimes(lock, 9);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "UserPrefs: level 9 has no lock time key"));
    EXPECT_FALSE(store().HasKey("LockTimeLvl10"));
}

TEST_F(UserPrefsTest, ARechargeStampSurvivesATimeZoneChange) {
    std::optional<testsupport::TimeZone> zone;
    // In this notation the sign is reversed: EST5 is five hours behind UTC and JST-9 is nine hours
    // ahead. Thus 12:30 is 17:30 UTC and becomes 02:30 on 1 February in the second zone.
    zone.emplace("EST5");
    LoadRegistry();
    flow->rechargeTime = *DateTime::FromCivil(2024, 1, 31, 12, 30, 0);
    engine::LogCapture logs;
    prefs->SaveTime();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Recharge Time Saved!"));
    const std::string stored = store().GetString("RechargeTime", "");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0], '-') << "a local time is stored with bit 63 set";

    zone.emplace("JST-9");
    // Emptied first, so the values checked below can only have come from the stored stamp.
    flow->rechargeTime = DateTime();
    prefs->LoadTime();
    EXPECT_EQ(flow->rechargeTime.Kind(), platform::DateTimeKind::Local);
    EXPECT_EQ(flow->rechargeTime.Hour(), 2) << "12:30 in UTC-5 is 02:30 the next day in UTC+9";
    EXPECT_EQ(flow->rechargeTime.Day(), 1);
    EXPECT_EQ(flow->rechargeTime.Minute(), 30);

    store().SetString("RechargeTime", "soon");
    const DateTime kept = flow->rechargeTime;
    prefs->LoadTime();
    EXPECT_EQ(flow->rechargeTime, kept) << "an unreadable stamp leaves the field alone";
}

TEST_F(UserPrefsTest, OfferStampsRoundTripAndAbsentOnesLeaveTheFields) {
    LoadRegistry();
    // Three different distances from now, so that a stamp stored or read under another one's key
    // would be noticed.
    const DateTime like = Now().AddDays(1), share = Now().AddDays(7), rate = Now().AddSeconds(5);
    flow->fbLikeTime = like;
    flow->fbShareTime = share;
    flow->rateTime = rate;
    prefs->SaveFbLikeTime();
    prefs->SaveFbShareTime();
    prefs->SaveRateTime();
    flow->fbLikeTime = flow->fbShareTime = flow->rateTime = DateTime();
    prefs->LoadFbButtonTimes();
    EXPECT_EQ(flow->fbLikeTime, like);
    EXPECT_EQ(flow->fbShareTime, share);
    EXPECT_EQ(flow->rateTime, rate);
    store().DeleteKey("RateTime");
    // The current time differs from the five seconds later that was stored before, so a stale
    // value would show. No frame runs in between, and the test counts on Now() giving the same
    // time twice.
    flow->rateTime = Now();
    prefs->LoadFbButtonTimes();
    EXPECT_EQ(flow->rateTime, Now());
}

TEST_F(UserPrefsTest, UnlockAllLevelsUnlocksTenInMemoryAndTheNextSaveStoresThem) {
    LoadRegistry("play_registry_unlocked");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(prefs->levelsUnlockedEnv1[i], 1) << i;
    // The unlocking happens in the fields while the scene loads, and nothing is written until
    // Save. Index 1 in memory corresponds to Env1Level_2.
    EXPECT_FALSE(store().HasKey("Env1Level_2"));
    prefs->Save();
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(store().GetInt("Env1Level_" + std::to_string(i), 0), 1) << i;
}

TEST_F(UserPrefsTest, SaveCoinsWritesOnlyTheGold) {
    LoadRegistry();
    prefs->totalCoins = 75;
    // Changed from its default of 15 but not saved: the missing key shows that SaveCoins leaves
    // other changed fields out.
    prefs->totalCubes = 3;
    prefs->SaveCoins();
    EXPECT_EQ(store().GetInt("TotalCoins", 0), 75);
    EXPECT_FALSE(store().HasKey("TotalCubes"));
}

} // namespace

namespace {

// The profile on the SQLite store, in a folder of its own, where writes can really fail.
class UserPrefsOnDiskTest : public UserPrefsTest {
protected:
    // The folder has to exist before the store opens its file. Members are initialised before this
    // body runs, so the path is ready to use.
    UserPrefsOnDiskTest() { std::filesystem::create_directories(folder); }
    ~UserPrefsOnDiskTest() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Configure(platform::PlatformServices::Settings& settings) override {
        settings["prefs"] = "sqlite";
        // This path is relative while `folder` is absolute. Both must lead to the same file, or
        // the failure would be planted in a database the game does not open.
        settings["prefs.file"] = (std::filesystem::path(folderName) / fileName).string();
    }

    // The process id keeps test processes running side by side out of each other's folder.
    // `folder` is built from this member, so it has to be declared after it.
    const std::string folderName = "trellune-userprefs-" + std::to_string(getpid());
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / folderName;
    std::string fileName = "prefs.db";
};

TEST_F(UserPrefsOnDiskTest, ASaveWithAFailedWriteKeepsThePreviousProfileWhole) {
    // SQLite treats the two differently. ABORT undoes the failing statement and leaves the
    // transaction open, while ROLLBACK ends the transaction at once. Later writes would then be
    // committed one by one, so a save that carried on would leave levelsStarsEnv1[0] at 3 beside
    // the old coins.
    for (const char* raise : {"ABORT", "ROLLBACK"}) {
        SCOPED_TRACE(raise);
        fileName = std::string(raise) + ".db";
        // Planted before Restart, so it is in the file when the game opens it. Only the value 77
        // is refused, which lets the first save, with a high score of 50, go through as the
        // profile to be kept.
        platformtest::InjectSqliteWriteFailure(folder / fileName, "HighScore", 77, raise);
        Restart();
        LoadRegistry();
        prefs->totalCoins = 100;
        prefs->highScore = 50;
        prefs->levelsStarsEnv1[0] = 1;
        prefs->Save();

        prefs->totalCoins = 999; // written before HighScore
        prefs->highScore = 77;
        prefs->levelsStarsEnv1[0] = 3; // written after it
        engine::LogCapture logs;
        prefs->Save();
        EXPECT_TRUE(
            logs.Contains(LogLevel::Error, "UserPrefs: the profile could not be saved; the stored one is unchanged"));

        Restart(); // the next run reads the file
        LoadRegistry();
        EXPECT_EQ(prefs->totalCoins, 100);
        EXPECT_EQ(prefs->highScore, 50);
        EXPECT_EQ(prefs->levelsStarsEnv1[0], 1);
    }
}

} // namespace

namespace {

// A profile stored before the timing keys existed: it loads with no offset, and a save writes
// every key it had back unchanged, adding the new ones with their defaults.
TEST_F(UserPrefsTest, AProfileFromBeforeTheTimingKeysLoadsOffsetZeroAndSavesEveryOldKeyUnchanged) {
    std::ifstream in(std::string(TRELLUNE_FIXTURE_DIR) + "/game/profiles/before_timing.json");
    const nlohmann::json old = nlohmann::json::parse(in);
    for (const auto& [key, value] : old["ints"].items()) store().SetInt(key, value.get<int>());
    for (const auto& [key, value] : old["texts"].items()) store().SetString(key, value.get<std::string>());
    // Half a second is not the default, so the 0.0 found after loading shows that the load sets
    // the device even when no offset is stored.
    world->audio().SetPlayerOffset(0.5); // whatever the device held before
    LoadRegistry();
    EXPECT_EQ(prefs->playerOffset, 0);
    EXPECT_EQ(prefs->offBeatRuns, 0);
    EXPECT_EQ(prefs->calibrationHinted, 0);
    EXPECT_DOUBLE_EQ(world->audio().PlayerOffset(), 0.0);
    // Taken by value, since Save changes the store and a reference would compare the new entries
    // with themselves.
    const std::map<std::string, platform::MemoryPreferencesStore::Value, std::less<>> before = store().Entries();
    prefs->Save();
    for (const auto& [key, value] : before) EXPECT_TRUE(store().Entries().at(key) == value) << key;
    for (const char* key : {"PlayerOffset", "OffBeatRuns", "CalibrationHinted"})
        EXPECT_EQ(store().GetInt(key, -1), 0) << key;
    // Every integer key was written, the ones the old profile lacked with their defaults.
    EXPECT_EQ(store().GetInt("levelsStarsEnv1_3", -1), 0);
    // Text keys are passed over because Save does not create time stamps: they are absent until
    // their own save call has been made.
    for (const auto& [key, isText] : prefs->StoredKeys())
        if (!isText) {
            EXPECT_TRUE(store().HasKey(key)) << key;
        }
}

TEST_F(UserPrefsTest, AStoredOffsetReachesTheAudioDeviceAtStart) {
    // The preference is in whole milliseconds and the device takes seconds, so 35 becomes 0.035. A
    // negative offset keeps its sign.
    for (const auto& [stored, seconds] : {std::pair{35, 0.035}, std::pair{-120, -0.120}, std::pair{0, 0.0}}) {
        SCOPED_TRACE(stored);
        Restart();
        store().SetInt("PlayerOffset", stored);
        LoadRegistry();
        EXPECT_EQ(prefs->playerOffset, stored);
        EXPECT_DOUBLE_EQ(world->audio().PlayerOffset(), seconds);
    }
}

// A stored cube count below none, or an offset beyond half a second either way, is read at the
// nearest bound with a warning naming the key; values in range come back exactly.
TEST_F(UserPrefsTest, StoredCubesAndOffsetOutsideTheirRangeAreReadAtTheBound) {
    struct Case {
        const char* key;
        int stored;
        int loaded;
    };
    // The rows sit on the bounds and one step outside: 500 is kept and 501 is read as 500. Cubes
    // have no upper limit of their own, so INT_MAX passes unchanged.
    const Case cases[] = {
        {"TotalCubes", INT_MIN, 0},       {"TotalCubes", -1, 0},          {"TotalCubes", 0, 0},
        {"TotalCubes", INT_MAX, INT_MAX}, {"PlayerOffset", INT_MAX, 500}, {"PlayerOffset", -INT_MAX, -500},
        {"PlayerOffset", 501, 500},       {"PlayerOffset", 500, 500},     {"PlayerOffset", -500, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Restart();
        store().SetInt(c.key, c.stored);
        // Starts before the scene is loaded, because the warning is logged during the load.
        engine::LogCapture logs;
        LoadRegistry();
        const bool cubes = std::string(c.key) == "TotalCubes";
        EXPECT_EQ(cubes ? prefs->totalCubes : prefs->playerOffset, c.loaded);
        if (!cubes) {
            EXPECT_DOUBLE_EQ(world->audio().PlayerOffset(), c.loaded / 1000.0);
        }
        const std::string range = cubes ? "0..2147483647" : "-500..500";
        // Counted and not just looked for: exactly one warning for a value that was moved, and
        // none for a value in range.
        EXPECT_EQ(
            logs.Count(LogLevel::Warning, "UserPrefs: " + std::string(c.key) + " " + std::to_string(c.stored) +
                                              " is out of range " + range + "; read as " + std::to_string(c.loaded)),
            c.stored == c.loaded ? 0 : 1);
    }
}

} // namespace
