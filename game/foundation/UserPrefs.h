#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/clock/DateTime.h"

namespace platform {
class PreferencesStore;
}

namespace game {

// The player profile: every value kept between runs, moved to and from the preferences store.
// The key table below is the storage format; nothing else touches the store. Components change
// the fields directly and call Save when the change must be kept.
class UserPrefs : public engine::Component {
public:
    static constexpr int kLevelCount = 10;
    static constexpr int kVideoLevelCount = 9;
    static constexpr int kItemCount = 5;
    static constexpr int kEnvironmentCount = 2;
    // Seconds between tries of a save that failed.
    static constexpr double kRetrySeconds = 20;

    bool unlockAllLevels = false;

    // Keys, fixed at construction. They are the names in every stored profile, odd case and
    // spelling included ("levelsStarsEnv1_", "Ship1Upgrade"): renaming one loses that value.
    std::string _currentLevel = "CurrentLevel";
    std::string _gameAudio = "GameAudio";
    std::string _totalCubes = "TotalCubes";
    std::string _totalCoins = "TotalCoins";
    std::string _curCharacter = "CurrentCharacter";
    std::string _highScore = "HighScore";
    std::string _graphicQuality = "GraphicQuality";
    std::string _language = "Language";
    std::string _videosWatched = "VideosWatched";
    std::string _controlType = "ControlType";
    std::string _firstRun = "FirstRun";
    std::string _ship1Upgrade = "Ship1Upgrade";
    std::string _tutorialShowed = "TutorialShowed";
    std::string _appRated = "AppRated";
    std::string _promotionShown = "PromotionShown";
    std::string _curFaceMaterial = "CurFaceMaterial";
    std::string _curBodyMaterial = "CurBodyMaterial";
    std::string _rechargeTime = "RechargeTime";
    std::string _fbLikeTime = "FbLikeTime";
    std::string _fbShareTime = "FbShareTime";
    std::string _rateTime = "RateTime";
    std::array<std::string, kVideoLevelCount> _levelsLockedTime = NumberedKeys<kVideoLevelCount>("LockTimeLvl");
    std::array<std::string, kVideoLevelCount> _unlockedByVideo = NumberedKeys<kVideoLevelCount>("UnlockedByVideoLvl");
    std::string _gdprConsent = "GDPRConsent";
    std::array<std::string, kLevelCount> _levelsEnv1 = NumberedKeys<kLevelCount>("Env1Level_");
    std::array<std::string, kLevelCount> _levelsStarsEnv1 = NumberedKeys<kLevelCount>("levelsStarsEnv1_");
    std::array<std::string, kLevelCount> _levelsPercentage = NumberedKeys<kLevelCount>("LevelsPercentage_");
    std::array<std::string, kEnvironmentCount> _environment = NumberedKeys<kEnvironmentCount>("Environment_");
    std::array<std::string, kItemCount> _item1Unlocked = NumberedKeys<kItemCount>("Item1_");
    // Added later; a profile written before them reads their defaults.
    std::string _playerOffset = "PlayerOffset";
    std::string _offBeatRuns = "OffBeatRuns";
    std::string _calibrationHinted = "CalibrationHinted";

    // Values, with the defaults of a fresh install.
    int currentLevel = 0;
    int gameAudio = 1;
    int totalCubes = 15;
    int totalCoins = 0;
    int curCharacter = 0;
    int curFaceMaterial = 0;
    int curBodyMaterial = 0;
    int highScore = 0;
    int graphicQuality = 0;
    int language = 0;
    int videosWatched = 0;
    int controlType = 0;
    int firstRun = 0;
    int ship1Upgrade = 0;
    int tutorialShowed = 0;
    int appRated = 0;
    int promotionShown = 0;
    int gdprConsent = 0;

    std::array<int, kLevelCount> levelsUnlockedEnv1{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::array<int, kLevelCount> levelsStarsEnv1{};
    std::array<int, kLevelCount> levelsPercentage{};
    std::array<int, kItemCount> item1Unlocked{1, 0, 0, 0, 0};
    std::array<int, kVideoLevelCount> unlockedByVideo{};
    std::array<int, kEnvironmentCount> environmentsUnlocked{1, 0};

    // The player's timing offset in milliseconds, found by calibration (positive: hears later).
    int playerOffset = 0;
    // The largest offset a stored profile may give, either way; calibration finds at most half a
    // click interval, and beyond this the taps no longer meet the turns.
    static constexpr int kMaxPlayerOffset = 500;
    // Completed levels in a row whose turns were on average far off the beat.
    int offBeatRuns = 0;
    // 1 once the game has suggested calibration; it does so only once.
    int calibrationHinted = 0;

    // Loads the whole profile once, when the registry object is created, and hands the timing
    // offset to the audio device.
    void Awake() override;
    // While saves fail (a full disk), tries the whole save again every kRetrySeconds.
    void Update() override;
    // The stored timing offset on the audio device, for every level's music clock.
    void ApplyPlayerOffset();

    void Load();
    // Writes every integer key and list as one transaction; no time stamps but those whose own
    // write failed. When it fails the player is told once, and it is tried again later.
    void Save();
    void SaveCoins();
    void SaveTime();
    void LoadTime();
    void SaveFbLikeTime();
    void SaveFbShareTime();
    void SaveRateTime();
    void LoadFbButtonTimes();
    // Marks the level as opened by video and stores when it locks again (at once).
    void SaveLevelLockTimes(platform::DateTime locktime, int levelNumber);
    // When the video-opened level locks again; today's midnight when nothing is stored.
    platform::DateTime LoadLevelUnlockTimes(int levelNumber);

    // A song of the player's own: best progress (percent) and best crowns, under
    // "SongBest_<id>" and "SongCrowns_<id>", read from the store on first use and written by Save
    // with everything else. The id is the song's content hash and difficulty.
    struct SongResult {
        int best = 0;
        int crowns = 0;
    };
    SongResult& Song(const std::string& id);
    static std::string SongBestKey(const std::string& id) { return "SongBest_" + id; }
    static std::string SongCrownsKey(const std::string& id) { return "SongCrowns_" + id; }
    // Where a result screen records the run: the song's own entries while a song plays, else the
    // level's (null, logged, for a level index out of range).
    int* ProgressEntry(int level);
    int* CrownsEntry(int level);

    // Every key of the storage format in the order of the key table, with true for the time
    // stamps (texts) and false for the integers.
    std::vector<std::pair<std::string, bool>> StoredKeys() const;

    static void Bind(engine::TypeBuilder<UserPrefs>& type);

private:
    template <size_t N>
    static std::array<std::string, N> NumberedKeys(const char* prefix) {
        std::array<std::string, N> keys;
        for (size_t i = 0; i < N; ++i) keys[i] = prefix + std::to_string(i + 1);
        return keys;
    }
    static platform::PreferencesStore* Store();
    // Writes a time stamp under a key; one committed write, kept for the next save if it fails.
    void WriteTime(const std::string& key, const platform::DateTime& value);
    // Parses a time stamp (the unsaved one first) into `out`; absent, empty or unreadable text
    // leaves it alone.
    bool ReadTime(const std::string& key, platform::DateTime& out) const;
    // A write was dropped: the notice (once until a save lands) and a retry later.
    void SaveFailed();
    // A whole save landed: nothing is waiting any more.
    void SaveLanded();

    bool savePending_ = false;
    double retryIn_ = 0;
    std::map<std::string, std::string> unsavedTimes_;
    std::map<std::string, SongResult> songs_;
    engine::Ref<engine::GameObject> notice_;
};

} // namespace game
